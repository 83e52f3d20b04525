/*
 * Runs modal dialogs, popup menus and file dialogs in sessions and plays the user against them
 * from outside. A session executes the given function while the test clicks, types and reads, and
 * its `Result` returns what the function returned or rethrows what it threw. SampleDialog supplies
 * the behaviour through its callbacks, so a test sets `onInit` or `onAction` before the step that
 * triggers them. The last two tests turn to the driver itself: unexpected message boxes and long
 * operations.
 */
#include "framework/Dialog.h"

#include "SampleDialog.h"
#include "framework/FileDialog.h"
#include "framework/ModalLoop.h"
#include "framework/WinApp.h"
#include "support/Driver.h"
#include "support/Files.h"
#include "support/Isolated.h"

#include <dlgs.h>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using testing::ElementsAre;

TEST(Dialog, EndsByButtonKeyAndCloseBox)
{
    // Pairs a way of ending the dialog with the result it must give; Escape and the close box
    // count as Cancel.
    const std::pair<std::function<void(const test::Window&)>, INT_PTR> ways[] = {
        {[](const test::Window& window) { window[IDOK].Click(); }, IDOK},
        {[](const test::Window& window) { window.Press(VK_RETURN); }, IDOK},
        {[](const test::Window& window) { window[IDCANCEL].Click(); }, IDCANCEL},
        {[](const test::Window& window) { window.Press(VK_ESCAPE); }, IDCANCEL},
        {[](const test::Window& window) { window.Close(); }, IDCANCEL},
    };
    // One object serves the whole loop, which also proves that DoModal can be called again after
    // it has returned.
    SampleDialog dialog;
    for (const auto& [end, result] : ways)
    {
        test::Session run([&] { return dialog.DoModal(); });
        end(run);
        EXPECT_EQ(run.Result(), result);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

TEST(Dialog, ReadsWhatTheUserEntered)
{
    SampleDialog dialog;
    dialog.onInit = [&] { dialog.SetDlgItemText(IDC_NAME, "before"); };
    test::Session run([&] { return dialog.DoModal(); });
    EXPECT_TRUE(run[IDC_NAME].HasFocus());
    // The text set in `onInit` is selected as the dialog opens, so typing replaces it.
    EXPECT_EQ(run[IDC_NAME].SelectedText(), "before");

    run[IDC_NAME].Type("M\xFCller");
    run.Press(VK_TAB);
    EXPECT_TRUE(run[IDC_ACTION].HasFocus());
    run[IDC_OPTION].Check();
    run[IDHELP].Click();

    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), "M\xFCller");
    EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_OPTION));
    // SampleDialog records only commands with a zero lParam. The click on the Help button carries
    // the button's handle, so the one entry is the ID_HELP command that follows from it.
    EXPECT_THAT(dialog.menuCommands, ElementsAre(ID_HELP));
}

TEST(Dialog, LocksTheDialogThatOpenedIt)
{
    SampleDialog outer;
    // The inner dialog is given no parent; that it is owned by the outer one must come from the
    // framework.
    outer.onAction = [] { SampleDialog().DoModal(); };
    test::Session run([&] { return outer.DoModal(); });

    run[IDC_ACTION].Click();
    EXPECT_EQ(test::TopDialog().Handle().GetWindow(GW_OWNER), outer.GetSafeHwnd());
    // The outer dialog is disabled while the inner one is open, so the driver refuses the click.
    EXPECT_THROW(run[IDOK].Click(), test::DriverError);

    test::TopDialog()[IDOK].Click();
    EXPECT_TRUE(run.IsEnabled());
    EXPECT_TRUE(run[IDC_ACTION].HasFocus());
}

TEST(Dialog, ReportsAFrameworkErrorAndCarriesOn)
{
    const CWinApp app("Sample application");
    SampleDialog dialog;
    test::Session run([&] { return dialog.DoModal(); });

    // A CUserException ends the action silently, without a message box.
    dialog.onAction = [] { throw CUserException(); };
    run[IDC_ACTION].Click();
    EXPECT_FALSE(test::IsMessageBoxOpen());

    // Although a standard exception, bad_alloc is reported in a message box and the dialog stays
    // open, unlike the range_error in the next test.
    dialog.onAction = [] { throw std::bad_alloc(); };
    run[IDC_ACTION].Click();
    EXPECT_EQ(test::TopDialog().Text(), "Sample application");
    EXPECT_EQ(test::AnswerMessageBox(), "Internal application error.");
    EXPECT_TRUE(run.IsRunning());
}

TEST(Dialog, RaisesAStandardErrorFromEveryDoModalAroundIt)
{
    SampleDialog inner;
    inner.onAction = [] { throw std::range_error("broken"); };
    SampleDialog outer;
    outer.onAction = [&] { inner.DoModal(); };
    test::Session run([&] { return outer.DoModal(); });

    run[IDC_ACTION].Click();
    // The error passes through two modal loops: inner.DoModal raises it inside the outer action,
    // outer.DoModal raises it again, and the session keeps it for `Result`.
    test::TopDialog()[IDC_ACTION].Click();

    EXPECT_THROW(run.Result(), std::range_error);
    EXPECT_EQ(outer.GetSafeHwnd(), nullptr);
}

TEST(Dialog, RaisesWhatGoesWrongWithItsCreation)
{
    SampleDialog dialog;
    dialog.onInit = [] { throw std::range_error("broken"); };
    EXPECT_THROW(dialog.DoModal(), std::range_error);
    EXPECT_THROW(dialog.Create(), std::range_error);
    // Neither failed attempt may leave a window behind.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);

    EXPECT_THROW(CDialog(IDD_MISSING).DoModal(), CResourceException);
    EXPECT_THROW(CDialog(IDD_MISSING).Create(), CResourceException);
}

TEST(Dialog, FindsWhatTheResourceModuleLacksInTheInstance)
{
    // This module has none of the resources asked for below, so dialog template, string and menu
    // must each be found by falling back to the instance.
    AfxSetResourceHandle(::GetModuleHandleA("ntdll.dll"));
    // Resets the handle on leaving the test by whatever path, since later tests load resources
    // too.
    const ScopeExit restore([] { AfxSetResourceHandle(nullptr); });

    SampleDialog dialog;
    dialog.Create();
    EXPECT_EQ(dialog.GetWindowText(), "Sample");
    EXPECT_EQ(AfxLoadString(IDS_INTERNAL_FAILURE), "Internal application error.");
    EXPECT_TRUE(CMenu::Load(IDR_SAMPLE_MENU).FindPopup("Files"));
}

TEST(Dialog, EnablesAndRunsTheCommandsOfAPopupMenu)
{
    SampleDialog dialog;
    dialog.onAction = [&] {
        const CMenu menus = CMenu::Load(IDR_SAMPLE_MENU);
        // The search for a popup is case-sensitive.
        EXPECT_FALSE(menus.FindPopup("files"));
        CMenu popup = menus.FindPopup("Files").value();
        popup.AppendSeparator();
        popup.AppendItem(ID_CONTEXT_HELP, "Explain");
        popup.TrackPopupMenu({}, dialog);
    };
    test::Session run([&] { return dialog.DoModal(); });

    run[IDC_ACTION].Click();
    const test::Menu menu = test::Menu::Popup();
    EXPECT_THAT(menu.Items(), ElementsAre("&Open", "&Erase", "-", "Explain"));
    // SampleDialog::OnUpdateCommand disables ID_ERASE, so the item turns grey although the menu
    // was loaded only inside the action.
    EXPECT_FALSE(menu.IsEnabled("&Erase"));
    menu.Choose("Explain");
    EXPECT_THAT(dialog.menuCommands, ElementsAre(ID_CONTEXT_HELP));

    run[IDC_ACTION].Click();
    test::Menu::Popup().Cancel();
    EXPECT_FALSE(test::Menu::IsPopupOpen());
}

TEST(FileDialog, GivesTheChosenPathWithTheDefaultExtension)
{
    CFileDialog dialog({.mode = CFileDialog::Mode::Save,
                        .defaultExtension = ".dxc",
                        .fileName = "report.dxc",
                        .flags = OFN_OVERWRITEPROMPT,
                        .filter = "Report (*.dxc)|*.dxc|All Files (*.*)|*.*||",
                        .title = "Save the report"});
    // The file must exist beforehand: the answer "old" becomes "old.dxc" through the default
    // extension, and that name then brings up the overwrite prompt answered with IDYES.
    const std::string path = test::PutFile("old.dxc");

    test::Session saving([&] { return dialog.DoModal(); });
    EXPECT_EQ(saving.Text(), "Save the report");
    // The filter alternates text and pattern between bars, so its four parts give two entries.
    EXPECT_THAT(saving[cmb1].Items(), ElementsAre("Report (*.dxc)", "All Files (*.*)"));
    EXPECT_EQ(test::OfferedFileName(), "report.dxc");
    test::AnswerFileDialog(test::TempPath("old"));
    test::AnswerMessageBox(IDYES);
    EXPECT_EQ(saving.Result(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), path);
    EXPECT_EQ(dialog.GetFolderPath(), test::TempFolder() + '\\');

    test::Session cancelling([&] { return dialog.DoModal(); });
    test::CancelFileDialog();
    EXPECT_EQ(cancelling.Result(), IDCANCEL);
    // A cancelled run must not leave the path chosen in the run before.
    EXPECT_EQ(dialog.GetPathName(), "");
}

TEST(FileDialog, ShowsItsMessagesToAHook)
{
    class Retitled : public CFileDialog
    {
        using CFileDialog::CFileDialog;

        bool OnHookMessage(WindowRef dialog, UINT message, WPARAM, LPARAM) override
        {
            if (message == WM_PAINT)
                dialog.SetWindowText("Hooked");
            return false;
        }
    };
    // OFN_ENABLEHOOK is what makes the dialog pass its messages to a hook.
    Retitled dialog({.mode = CFileDialog::Mode::Save, .flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK});

    test::Session run([&] { return dialog.DoModal(); });
    EXPECT_EQ(run.Text(), "Hooked");
    test::AnswerFileDialog("_");
    EXPECT_EQ(run.Result(), IDOK);
    // Compared without regard to case, as Windows paths may come back in another case.
    EXPECT_TRUE(EqualsNoCase(dialog.GetFolderPath(), test::TempFolder() + '\\')) << dialog.GetFolderPath();
}

TEST(Driver, FailsATestInsteadOfHangingInAMessageBox)
{
    // The macro passes only if its statement produces exactly one non-fatal failure containing the
    // given text, here the text of the message box.
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("called directly", MB_YESNO), "called directly");
    EXPECT_NONFATAL_FAILURE(test::Session([] { AfxMessageBox("never answered"); }), "never answered");
}

TEST(Driver, WaitsForALongOperationThatDispatchesMessages)
{
    SampleDialog dialog;
    dialog.onAction = [&] {
        constexpr DWORD kLongerThanTheIdleTimer = 50;
        ::Sleep(kLongerThanTheIdleTimer);
        // After the wait a timer that was due meanwhile gets its message delivered in the middle
        // of the action. The driver must not take that for the end of the click, or the title
        // below would be read too early.
        DispatchPendingMessages();
        dialog.SetWindowText("Done");
    };
    test::Session run([&] { return dialog.DoModal(); });

    run[IDC_ACTION].Click();
    EXPECT_EQ(run.Text(), "Done");
}
