#include "ui/UfxDialog.h"

#include "SampleDialog.h"
#include "framework/ScopeExit.h"
#include "support/HelpRecorder.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxHelp.h"

#include <htmlhelp.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr DWORD kHelpBase = 0x20000;
constexpr DWORD kOwnHelpId = 4711;
constexpr const char* kPopupTexts = "C:\\help.chm::/rududo32\\cshelp.txt";

class UfxDialog : public SampleDialogTest
{
protected:
    UfxDialog()
    {
        UfxGetAppValues().helpFilePath = [] { return "C:\\help.chm"; };
        ::SetWindowContextHelpId(dialog.GetDlgItem(IDC_SAMPLE_OWN_HELP), kOwnHelpId);
    }

    auto Popup(UINT command, UINT controlId, DWORD helpId) const
    {
        return ElementsAre(test::HelpRequest{dialog.GetDlgItem(controlId), kPopupTexts, command, helpId, controlId});
    }

    /// A right click that reaches the dialog itself, as one on a label or frame does.
    void RightClickOver(WindowRef control) const
    {
        const RECT rect = dialog.ScreenToClient(control.GetWindowRect());
        user.RightClickAt({rect.right - 2, rect.top + 2});
    }

    ScopedValue<UfxAppValues> values{UfxGetAppValues(), {}};
    test::HelpRecorder help;
};

} // namespace

TEST_F(UfxDialog, HelpButtonOpensTheTemplatesTopic)
{
    user[IDHELP].Click();
    EXPECT_THAT(help.Take(), ElementsAre(testing::FieldsAre(testing::_, "C:\\help.chm", HH_HELP_CONTEXT,
                                                            kHelpBase + IDD_SAMPLE, 0)));
}

TEST_F(UfxDialog, F1ExplainsTheFocusedControl)
{
    user[IDC_SAMPLE_NAME].Press(VK_F1);
    EXPECT_THAT(help.Take(), Popup(HH_TP_HELP_WM_HELP, IDC_SAMPLE_NAME, kHelpBase + IDC_SAMPLE_NAME));

    user[IDC_SAMPLE_OWN_HELP].Press(VK_F1);
    EXPECT_THAT(help.Take(), Popup(HH_TP_HELP_WM_HELP, IDC_SAMPLE_OWN_HELP, kOwnHelpId));
}

TEST_F(UfxDialog, RightClickOffersToExplainTheControlMeant)
{
    const std::pair<WindowRef, UINT> cases[] = {
        {dialog.GetWindow(GW_CHILD), IDC_SAMPLE_NAME},
        {dialog.GetDlgItem(IDC_SAMPLE_OPTION), IDC_SAMPLE_OPTION},
        {dialog.GetDlgItem(IDC_SAMPLE_HIDDEN), IDC_SAMPLE_FRAME},
    };
    for (const auto& [clicked, meant] : cases)
    {
        RightClickOver(clicked);
        EXPECT_THAT(test::Menu::Popup().Items(), ElementsAre("What's This?"));
        test::Menu::Popup().Choose("What's This?");
        EXPECT_THAT(help.Take(), Popup(HH_TP_HELP_CONTEXTMENU, meant, kHelpBase + meant));
    }

    user[IDC_SAMPLE_OWN_HELP].RightClick();
    test::Menu::Popup().Choose("What's This?");
    EXPECT_THAT(help.Take(), Popup(HH_TP_HELP_CONTEXTMENU, IDC_SAMPLE_OWN_HELP, kOwnHelpId));
}

TEST_F(UfxDialog, ExplainsNeitherTheBackgroundNorALabelOfNothing)
{
    user.RightClickAt({1, 1});
    EXPECT_FALSE(test::Menu::IsPopupOpen());

    RightClickOver(dialog.GetWindow(GW_CHILD).GetWindow(GW_HWNDLAST));
    test::Menu::Popup().Choose("What's This?");
    EXPECT_THAT(help.Take(), IsEmpty());
}

TEST_F(UfxDialog, AnotherHelpFileIsResolvedFirst)
{
    UfxGetAppValues().resolveHelpFile = [](const CString& file, bool html, UINT extra) {
        return Printf("%s%u.%s", file, extra, html ? "chm" : "hlp");
    };
    UfxAppHelp(dialog, 0, HELP_FINDER, "other", true, 7);
    EXPECT_THAT(help.Take(), ElementsAre(test::HelpRequest{dialog, "other7.chm", HH_DISPLAY_TOPIC}));
}

TEST_F(UfxDialog, MonitorShowsItselfWithoutTakingTheActivationAndGoesWithItsObject)
{
    HWND window = nullptr;
    {
        const CUfxMonitorDialog monitor(IDD_SAMPLE, dialog);
        window = monitor;
        EXPECT_FALSE(monitor.IsWindowVisible());
        ::SetActiveWindow(dialog);
        monitor.Show();
        EXPECT_TRUE(monitor.IsWindowVisible());
        EXPECT_EQ(::GetActiveWindow(), dialog.GetSafeHwnd());
    }
    EXPECT_FALSE(::IsWindow(window));
}
