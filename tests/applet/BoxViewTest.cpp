#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Pixels.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

constexpr const char* kScenario = R"(
port LPT1
  box 3-1
    entry 0 10 13 limit=250
    hidden 1
  box 3-2 type=5
    entry 0 10 13
port COM1
)";

/// The Contents page of a freshly loaded applet.
struct Contents
{
    test::Applet applet;
    test::Session sheet = applet.Show(PageBits::Contents);
    test::Window view = sheet[IDC_BOX_VIEW];
    test::Window tree = sheet[IDC_BOX_TREE];

    test::Pixels PictureOf(std::string_view node) const
    {
        tree.Select(node);
        return test::Pixels(view);
    }

    /// Where the picture changes when the view gets the focus.
    RECT FocusMark() const
    {
        tree.Focus();
        const test::Pixels unmarked(view);
        view.Focus();
        return test::Pixels(view).Difference(unmarked);
    }
};

class BoxView : public testing::Test
{
protected:
    test::Simulator simulator{kScenario};
};

} // namespace

TEST_F(BoxView, MovesItsMarkWithTheKeysAndTheMouse)
{
    const Contents page;
    const RECT first = page.FocusMark();
    ASSERT_FALSE(::IsRectEmpty(&first));
    const LONG lineHeight = first.bottom - first.top + 2;
    const auto markedLine = [&] { return (page.FocusMark().top - first.top) / lineHeight; };

    const std::pair<UINT, int> keys[] = {
        {VK_DOWN, 3}, {VK_END, 9}, {VK_DOWN, 0}, {VK_UP, 9}, {VK_RETURN, 9}, {VK_HOME, 0},
    };
    for (const auto& [key, line] : keys)
    {
        page.view.Press(key);
        EXPECT_EQ(markedLine(), line) << key;
    }

    page.tree.Focus();
    page.view.ClickAt({first.left - 1, first.top});
    page.view.ClickAt({first.left, first.top + 10 * lineHeight});
    EXPECT_FALSE(page.view.HasFocus());
    page.view.ClickAt({first.left, first.top + 5 * lineHeight});
    EXPECT_TRUE(page.view.HasFocus());
    EXPECT_EQ(markedLine(), 5);

    page.tree.Select("3-2");
    EXPECT_EQ(markedLine(), 0);
    page.tree.Select("3-1");
    EXPECT_EQ(markedLine(), 5);
}

TEST_F(BoxView, IsATabStopOnlyWithABox)
{
    const Contents page;
    page.sheet[IDC_LAST_BOX].Press(VK_TAB);
    EXPECT_TRUE(page.view.HasFocus());

    simulator.SetScenario("port LPT1");
    page.sheet.Page().Handle().PostMessage(WM_COMMAND, IDC_SCAN_PORTS);
    test::Settle();
    EXPECT_FALSE(page.view.HasFocus());
    page.sheet[IDC_SCAN_PORTS].Press(VK_TAB);
    page.view.Click();
    EXPECT_FALSE(page.view.HasFocus());
}

TEST_F(BoxView, ShowsNoBoxOnceAnotherPageHasRescanned)
{
    const Contents page;
    const test::Pixels noBox = page.PictureOf("COM1");
    EXPECT_NE(page.PictureOf("3-1"), noBox);

    const WindowRef contents = page.sheet.Page().Handle();
    page.sheet.SelectPage("Test");
    page.sheet[IDC_SCAN_PORTS].Click();

    // As between a click on the tab and the activation of the page.
    page.sheet.Page().Handle().ShowWindow(SW_HIDE);
    contents.ShowWindow(SW_SHOW);
    EXPECT_EQ(test::Pixels(page.view), noBox);
}

TEST_F(BoxView, MasksTheCodesOnlyForTheSettingOne)
{
    const auto picture = [] { return Contents().PictureOf("3-1"); };
    const test::Key driver = test::MachineKey("Driver\\CurrentVersion");
    const test::Pixels plain = picture();
    EXPECT_EQ(driver.Number("BoxEntryHide"), std::nullopt);

    driver.Set("BoxEntryHide", 1);
    EXPECT_NE(picture(), plain);
    driver.Set("BoxEntryHide", 2);
    EXPECT_EQ(picture(), plain);
    driver.Set("BoxEntryHide", REG_BINARY, TextBytes("?"));
    EXPECT_EQ(picture(), plain);
}
