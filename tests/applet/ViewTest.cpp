#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <commctrl.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

constexpr char kAdvancedView[] = "CplAdvancedView";
constexpr char kDefaultPages[] = "CplDefaultPages";
constexpr char kAdvancedMode[] = "&Advanced Mode";

const test::Texts kNormalPages = {"Contents", "Network", "Install", "About"};
const test::Texts kAllPages = {"Contents", "Test",  "Server",  "Server Access", "Server ZkNet",
                               "Network",  "Setup", "Install", "Diagnosis",     "About"};

/// Whether Windows gives the window's caption the "?" button: it does so only beside a system menu, and never beside a
/// minimize or maximize box.
bool HasWhatsThisButton(WindowRef window)
{
    const DWORD style = window.GetStyle();
    const auto extended = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
    return (extended & WS_EX_CONTEXTHELP) && (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) &&
           !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

class View : public testing::Test
{
protected:
    static test::Texts PagesShown()
    {
        const test::Applet applet;
        return applet.Open().Pages();
    }

    test::Simulator simulator{"port USB\n box 3-77"};
    const test::Key user = test::UserKey("General\\CurrentVersion");
    const test::Key machine = test::MachineKey("General\\CurrentVersion");
};

TEST_F(View, IsTheUsersOrElseTheMachines)
{
    EXPECT_EQ(PagesShown(), kNormalPages);
    EXPECT_EQ(machine.Number(kDefaultPages), 0x2A1U);
    EXPECT_EQ(user.Number(kAdvancedView), std::nullopt);

    machine.Set(kDefaultPages, ToUnderlying(PageBits::Test));
    EXPECT_THAT(PagesShown(), ElementsAre("Contents", "Test", "Network", "Install", "About"));
    machine.Set(kAdvancedView, 1);
    EXPECT_EQ(PagesShown(), kAllPages);
    user.Set(kAdvancedView, 0);
    EXPECT_EQ(PagesShown(), kNormalPages);
}

TEST_F(View, AdvancedModeReopensTheSheetAndOnlyOkStoresIt)
{
    const test::Applet applet;
    for (const UINT button : {IDCANCEL, IDOK})
    {
        const test::Session sheet = applet.Open();
        EXPECT_FALSE(test::Menu::SystemMenuOf(sheet).IsChecked(kAdvancedMode));
        test::Menu::SystemMenuOf(sheet).Choose(kAdvancedMode);

        EXPECT_EQ(sheet.Pages(), kAllPages);
        EXPECT_TRUE(test::Menu::SystemMenuOf(sheet).IsChecked(kAdvancedMode));
        EXPECT_THAT(sheet[IDC_BOX_TREE].Selection(), ElementsAre("3-77"));
        EXPECT_EQ(user.Number(kAdvancedView), std::nullopt);
        sheet[button].Click();
        EXPECT_FALSE(sheet.IsRunning());
    }
    EXPECT_EQ(user.Number(kAdvancedView), 1U);
    EXPECT_EQ(applet.Open().Pages(), kAllPages);
}

TEST_F(View, StacksTheTabsOnlyInTheAdvancedViewAndShowsTheIconAndHelpButtonsInBoth)
{
    // Every page in either view, so that only the view decides whether the tabs need a second row.
    constexpr PageBits kEveryPage = PageBits::Contents | PageBits::Test | PageBits::Setup | PageBits::Install |
                                    PageBits::Diagnosis | PageBits::About | PageBits::ZkLanServer | PageBits::Network |
                                    PageBits::ZkNetServer | PageBits::ServerAccess;
    machine.Set(kDefaultPages, ToUnderlying(kEveryPage));
    const test::Applet applet;
    const HICON icon = ::LoadIconA(applet.Module(), MAKEINTRESOURCEA(IDI_APPLET));
    for (const bool advanced : {false, true})
    {
        SCOPED_TRACE(advanced ? "advanced" : "normal");
        machine.Set(kAdvancedView, static_cast<DWORD>(advanced));
        const test::Session sheet = applet.Open();
        ASSERT_EQ(sheet.Pages(), kAllPages);

        const WindowRef tabs(reinterpret_cast<HWND>(sheet.Handle().SendMessage(PSM_GETTABCONTROL)));
        EXPECT_EQ(tabs.SendMessage(TCM_GETROWCOUNT) > 1, advanced);
        EXPECT_EQ(reinterpret_cast<HICON>(sheet.Handle().SendMessage(WM_GETICON, ICON_BIG)), icon);
        EXPECT_TRUE(HasWhatsThisButton(sheet.Handle()));
        EXPECT_TRUE(sheet[IDHELP].IsVisible() && sheet[IDHELP].IsEnabled());
    }
}

TEST_F(View, ABrokenSettingGivesTheNormalViewButFailsAProgram)
{
    const std::function<void()> damages[] = {
        [&] { machine.Set(kDefaultPages, REG_BINARY, TextBytes("?")); },
        [&] { user.Set(kAdvancedView, 2); },
        [&] { user.Set(kAdvancedView, REG_BINARY, TextBytes("?")); },
    };
    for (const auto& damage : damages)
    {
        damage();
        const auto before = std::pair(user.Dump(), machine.Dump());
        const test::Applet applet;
        EXPECT_EQ(applet.Open().Pages(), kNormalPages);
        EXPECT_FALSE(applet.Show(PageBits::About).IsRunning());
        EXPECT_EQ(applet.LastError(), 100U);
        EXPECT_EQ(std::pair(user.Dump(), machine.Dump()), before);
    }
}

TEST_F(View, OpensForAUserWhoMayNotWriteTheMachinesSettings)
{
    machine.Create();
    test::MachineKey("DriverManagement\\03.00\\Setting").Create();
    test::MachineKey().MakeReadOnly();

    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::None);
    EXPECT_THAT(sheet[IDC_BOX_TREE].Selection(), ElementsAre("3-77"));
    EXPECT_EQ(test::UserKey("DriverManagement\\03.00\\Setting").Number("FailedAccess"), 0U);
}

} // namespace
