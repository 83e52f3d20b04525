#include "resources/PanelIds.h"
#include "resources/PortsIds.h"
#include "support/Applet.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr char kScenario[] = R"(
port LPT1
  box 3-1
    entry 0 10 13
  box 3-2 stuck
    entry 0 10 13
port COM1
port USB
  box 9-3 locked
    entry 0 10 13
  box 9-4
server a-server-with-a-name-far-too-long-for-its-column
  port USB
    box 9-5
)";

class TestPage : public testing::Test
{
protected:
    int Passes() const { return std::stoi(sheet[IDC_TEST_PASSES].Text().substr(std::size("Executed Tests:"))); }

    /// One column of the list, from top to bottom.
    test::Texts Column(std::size_t column) const
    {
        test::Texts texts;
        for (const std::string& line : list.Items())
            texts.emplace_back(Split(line, '\t').at(column));
        return texts;
    }

    void RunPasses(int count) const
    {
        const int target = Passes() + count;
        sheet[IDC_TEST_START].Click();
        test::WaitUntil([&] { return Passes() >= target; });
    }

    bool IsRunning() const { return sheet[IDC_TEST_STOP].IsEnabled(); }

    void RemoveAll() const
    {
        list.Handle().SendMessage(LB_SETSEL, TRUE, -1);
        sheet[IDC_TEST_REMOVE].Click();
    }

    static constexpr std::size_t kSerials = 2;
    static constexpr std::size_t kErrors = 3;

    test::Simulator simulator{kScenario};
    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::Test);
    const test::Window list = sheet[IDC_TEST_LIST];
    const test::Window tree = sheet[IDC_BOX_TREE];
};

TEST_F(TestPage, CountsPassesAndErrorsUntilReset)
{
    EXPECT_THAT(list.Items(), ElementsAre("(Local)\tLPT1:1\t3-1\t0", "(Local)\tLPT1:2\t3-2\t0",
                                          "(Local)\tUSB:1\t9-3\t0", "(Local)\tUSB:2\t9-4\t0"));
    EXPECT_TRUE(sheet[IDC_TEST_START].HasFocus());

    RunPasses(2);
    EXPECT_TRUE(sheet[IDC_TEST_STOP].HasFocus());
    EXPECT_FALSE(sheet[IDC_TEST_START].IsEnabled());
    EXPECT_THAT(sheet[IDC_TEST_GAUGE].Text(), HasSubstr(": DAXO-BOX "));

    sheet[IDC_TEST_STOP].Click();
    EXPECT_TRUE(sheet[IDC_TEST_START].HasFocus());
    EXPECT_THAT(sheet[IDC_TEST_GAUGE].Text(), IsEmpty());
    // A busy machine may have begun another pass.
    const auto oneForEachPass = testing::AnyOf(std::to_string(Passes()), std::to_string(Passes() + 1));
    EXPECT_THAT(Column(kErrors), ElementsAre("0", oneForEachPass, "0", "0"));
    EXPECT_EQ(simulator.OpenHandles(), 0);

    sheet[IDC_TEST_RESET].Click();
    EXPECT_EQ(Passes(), 0);
    EXPECT_THAT(Column(kErrors), testing::Each("0"));
}

TEST_F(TestPage, AddsTheBoxesBelowTheSelectedNode)
{
    tree.DoubleClick("Network");
    EXPECT_THAT(list.Items().back(), testing::AllOf(HasSubstr("a-server"), EndsWith("..\tUSB:1\t9-5\t0")));

    const std::pair<const char*, test::Texts> choices[] = {
        {"COM1", {}},
        {"3-2", {"3-2"}},
        {"My Computer/USB", {"9-3", "9-4"}},
        {"My Computer", {"3-1", "3-2", "9-3", "9-4"}},
        {"a-server-with-a-name-far-too-long-for-its-column", {"9-5"}},
        {"Network", {"9-5"}},
        {"Desktop", {"3-1", "3-2", "9-3", "9-4", "9-5"}},
    };
    for (const auto& [node, serials] : choices)
    {
        RemoveAll();
        tree.Select(node);
        sheet[IDC_TEST_ADD].Click();
        EXPECT_EQ(Column(kSerials), serials) << node;
        EXPECT_EQ(sheet[IDC_TEST_START].IsEnabled(), !serials.empty());
    }
}

TEST_F(TestPage, RemovingABoxStopsTheTest)
{
    list.Select(1);
    RunPasses(1);
    sheet[IDC_TEST_REMOVE].Click();
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(Passes(), 0);
    EXPECT_THAT(Column(kSerials), ElementsAre("3-1", "9-3", "9-4"));

    sheet[IDC_TEST_START].Click();
    sheet[IDC_TEST_REMOVE].Click();
    EXPECT_TRUE(IsRunning()) << "no line was selected";
}

TEST_F(TestPage, TogglesALineAtEachClick)
{
    for (const int line : {0, 2, 3, 3})
        list.Select(line);
    sheet[IDC_TEST_REMOVE].Click();
    EXPECT_THAT(Column(kSerials), ElementsAre("3-2", "9-4"));
}

TEST_F(TestPage, CountsErrorsForABoxThatIsPulledOut)
{
    simulator.SetScenario("port LPT1");
    RunPasses(1);
    EXPECT_THAT(Column(kErrors), testing::Each(Not("0")));
    EXPECT_THAT(Column(kSerials), ElementsAre("3-1", "3-2", "9-3", "9-4"));

    sheet.SelectPage("Contents");
    tree.Select("9-4");
    EXPECT_THAT(sheet[IDC_BOX_STATUS].Text(), HasSubstr("2/2"));
}

TEST_F(TestPage, KeepsItsResultsOnAnotherPageUnlessThatRescans)
{
    RunPasses(1);
    sheet.SelectPage("Contents");
    sheet.SelectPage("Test");
    EXPECT_FALSE(IsRunning());
    EXPECT_GT(Passes(), 0);
    EXPECT_NE(Column(kErrors).at(1), "0");

    sheet.SelectPage("Contents");
    sheet[IDC_SCAN_PORTS].Click();
    sheet.SelectPage("Test");
    EXPECT_EQ(Passes(), 0);
    EXPECT_THAT(Column(kErrors), testing::Each("0"));
}

TEST_F(TestPage, StopsAndRescansWhenSetupIsAppliedDuringATest)
{
    sheet.SelectPage("Setup");
    sheet[IDC_PORT_SHARED].Click();
    sheet.SelectPage("Test");
    RunPasses(1);

    simulator.SetScenario("port USB\n box 9-8");
    sheet[test::kApplyButton].Click();
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(Passes(), 0);
    EXPECT_THAT(Column(kSerials), ElementsAre("9-8"));
    EXPECT_THAT(tree.Items(), testing::Contains(EndsWith("9-8")));
}

TEST_F(TestPage, SharesOneTreeThatStaysWithinReachOfTheKeyboard)
{
    simulator.ClearCalls();
    for (const char* page : {"Contents", "Test", "Contents", "Test"})
    {
        tree.Focus();
        sheet.SelectPage(page);
        EXPECT_EQ(sheet[IDC_BOX_TREE].Handle(), tree.Handle());
        EXPECT_TRUE(::IsChild(sheet.Page().Handle(), ::GetFocus())) << page;
        EXPECT_EQ(::GetNextDlgTabItem(sheet.Page().Handle(), sheet[IDC_SCAN_PORTS].Handle(), TRUE), tree.Handle());
    }
    EXPECT_EQ(simulator.CallCount(zks::api::Ordinal::ListPort2), 0U);
}

TEST(TestPageWithoutBoxes, KeepsTheFocusWhenTheTreeMovesIn)
{
    const test::Simulator simulator("port LPT1");
    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::Contents);
    EXPECT_TRUE(::IsChild(sheet.Page().Handle(), ::GetFocus()));
    sheet.SelectPage("Test");
    EXPECT_FALSE(sheet[IDC_TEST_START].IsEnabled());
    EXPECT_TRUE(::IsChild(sheet.Page().Handle(), ::GetFocus()));
}

TEST_F(TestPage, EnterStartsAndStopsTheTest)
{
    sheet.Press(VK_RETURN);
    EXPECT_TRUE(IsRunning());
    sheet.Press(VK_RETURN);
    EXPECT_FALSE(IsRunning());
}

TEST_F(TestPage, ClosesWhileRunning)
{
    sheet[IDC_TEST_START].Click();
    sheet[IDCANCEL].Click();
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(simulator.OpenHandles(), 0);
}

} // namespace
