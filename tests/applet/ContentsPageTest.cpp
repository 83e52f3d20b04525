#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr char kScenario[] = R"(
port LPT1 address=0x378 bus=1
  box 3-1
  box 3-2
port COM1
port USB
  box 9-3 type=6
server atlas address=192.0.2.10 version=5.20.0.501 program=6.1
  port LPT1
  port USB
    box 9-4
server borealis program=0.0
  port USB
    box 9-5
)";

class ContentsPage : public testing::Test
{
protected:
    std::string Selected() const { return tree.Selection().at(0); }
    std::string Status() const { return sheet[IDC_BOX_STATUS].Text(); }

    /// The texts of the navigation buttons that are enabled.
    std::string Navigation() const
    {
        std::string texts;
        for (const UINT id : {IDC_FIRST_BOX, IDC_PREVIOUS_BOX, IDC_NEXT_BOX, IDC_LAST_BOX})
            texts += sheet[id].IsEnabled() ? sheet[id].Text() : "";
        std::erase(texts, '&');
        return texts;
    }

    test::Simulator simulator{kScenario};
    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::Contents);
    const test::Window tree = sheet[IDC_BOX_TREE];
};

TEST_F(ContentsPage, StepsThroughTheBoxesAndKeepsTheFocusOnAButton)
{
    EXPECT_EQ(Status(), "LPT1, address ISA[0]:0x0378 : 1/2, version 3");
    EXPECT_EQ(Navigation(), ">>>|");
    EXPECT_TRUE(sheet[IDC_NEXT_BOX].HasFocus());

    sheet[IDC_NEXT_BOX].Click();
    EXPECT_EQ(Selected(), "3-2");
    EXPECT_EQ(Navigation(), "|<<<>>>|");
    sheet[IDC_NEXT_BOX].Click();
    EXPECT_THAT(Status(), StartsWith("USB, address : 1/1"));
    EXPECT_EQ(Navigation(), "|<<<");
    EXPECT_TRUE(sheet[IDC_PREVIOUS_BOX].HasFocus());

    sheet[IDC_FIRST_BOX].Click();
    EXPECT_EQ(Selected(), "3-1");
    EXPECT_TRUE(sheet[IDC_NEXT_BOX].HasFocus());
    sheet[IDC_LAST_BOX].Click();
    sheet[IDC_PREVIOUS_BOX].Click();
    EXPECT_EQ(Selected(), "3-2");
}

TEST_F(ContentsPage, ShowsTheFirstEntryOfAPortOrComputer)
{
    tree.DoubleClick("Network");
    const std::pair<const char*, const char*> choices[] = {
        {"My Computer/USB", "9-3"},
        {"borealis", "9-5"},
        {"atlas", "LPT1"},
        {"COM1", "COM1"},
    };
    for (const auto& [chosen, selected] : choices)
    {
        tree.Select(chosen);
        EXPECT_EQ(Selected(), selected);
    }
    EXPECT_EQ(Status(), "COM1, address : (none)");
    sheet[IDC_PREVIOUS_BOX].Click();
    EXPECT_EQ(Selected(), "3-2");

    tree.Select("My Computer");
    EXPECT_EQ(Navigation(), "");
    EXPECT_THAT(Status(), HasSubstr("2/2"));
}

TEST_F(ContentsPage, TheUpKeyLeavesAServerWhoseFirstPortIsEmpty)
{
    tree.DoubleClick("Network");
    tree.Select("atlas/LPT1");
    tree.Press(VK_UP);
    tree.Press(VK_UP);
    EXPECT_EQ(Selected(), "Network");
}

TEST_F(ContentsPage, ShowsTheNearestBoxWhenItsOwnIsPulledOut)
{
    const std::pair<const char*, const char*> rescans[] = {
        {"port LPT1\n box 3-1\n box 3-2\n box 3-7", "3-2"},
        {"port LPT1\n box 3-1\nport USB\n box 9-3", "3-1"},
        {"port LPT1\nport COM1\n box 5-1\n box 5-2\nport USB\n box 9-3", "5-1"},
        {"port LPT1\n box 3-1\n box 3-2", "3-2"},
    };
    tree.Select("3-2");
    for (const auto& [scenario, selected] : rescans)
    {
        simulator.SetScenario(scenario);
        sheet[IDC_SCAN_PORTS].Click();
        EXPECT_EQ(Selected(), selected) << scenario;
    }

    simulator.SetScenario("port LPT1");
    sheet[IDC_SCAN_PORTS].Click();
    EXPECT_EQ(Navigation(), "");
}

TEST_F(ContentsPage, GoesOnShowingBoxesAfterDriverAndServersHaveGone)
{
    tree.DoubleClick("Network");
    simulator.SetScenario("local version=0.0");
    for (const char* box : {"9-5", "9-3"})
    {
        tree.Select(box);
        EXPECT_THAT(Status(), HasSubstr("1/1"));
    }
}

using BoxTreeMenus = ContentsPage;

TEST_F(BoxTreeMenus, EachNodeHasOneMenuOnEitherPage)
{
    tree.DoubleClick("Network");
    const std::pair<const char*, test::Texts> menus[] = {
        {"My Computer", {"&Read DAXO-BOXes", "-", "What's This?"}},
        {"Network", {"&Find DAXO-KEY server", "&Read DAXO-BOXes", "-", "What's This?"}},
        {"atlas", {"&Properties...", "-", "What's This?"}},
        {"COM1", {"What's This?"}},
    };
    for (const char* page : {"Contents", "Test"})
    {
        sheet.SelectPage(page);
        for (const auto& [node, items] : menus)
        {
            tree.RightClick(node);
            EXPECT_EQ(test::Menu::Popup().Items(), items);
            test::Menu::Popup().Cancel();
            ASSERT_FALSE(test::Menu::IsPopupOpen()) << page << ", " << node;
        }
    }
}

TEST_F(BoxTreeMenus, RescanTheActivePage)
{
    simulator.SetScenario("port USB\n box 9-8\nserver atlas\n port USB\n box 9-9");
    tree.RightClick("My Computer");
    test::Menu::Popup().Choose("&Read DAXO-BOXes");
    EXPECT_THAT(tree.Items(), ElementsAre("Desktop", "  My Computer", "    USB", "      9-8", "  Network"));

    sheet.SelectPage("Test");
    tree.RightClick("Network");
    test::Menu::Popup().Choose("&Find DAXO-KEY server");
    EXPECT_THAT(sheet[IDC_TEST_LIST].Items(), ElementsAre(HasSubstr("9-8"), HasSubstr("9-9")));
}

TEST_F(BoxTreeMenus, PropertiesDescribeTheServerThatWasClicked)
{
    const auto properties = [&](const char* server) {
        tree.RightClick(server);
        test::Menu::Popup().Choose("&Properties...");
        const test::Window dialog = test::TopDialog();
        test::Texts texts;
        for (const UINT id : {IDC_SERVER_NAME, IDC_SERVER_ADDRESS, IDC_SERVER_DRIVER_VERSION, IDC_SERVER_VERSION})
            texts.push_back(dialog[id].Text());
        dialog.Press(VK_RETURN);
        return texts;
    };

    tree.DoubleClick("Network");
    EXPECT_THAT(properties("atlas"), ElementsAre("atlas", "192.0.2.10", "5.20a", "6.01"));
    EXPECT_EQ(properties("borealis").back(), "< 2.5.2");

    simulator.SetScenario(std::string(kScenario) + "fail QueryInfo2 sub=19 error=7");
    EXPECT_THAT(properties("atlas"), ElementsAre("atlas", "192.0.2.10", "5.20", ""));
}

} // namespace
