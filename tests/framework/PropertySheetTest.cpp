/*
 * Opens a two-page property sheet in a session and checks when pages are created, activated,
 * applied and cancelled, and where errors end up. A page takes its orders from the text in its
 * name field: "stay", "refuse", "report" and "raise" select a misbehaviour, and other text is
 * simply stored. The fixture keeps the pages and the sheet for a whole test, so records add up
 * over repeated runs unless a test resets them. After each test it checks that the owner is
 * enabled again and that no sheet or page window is left.
 */
#include "framework/PropertySheet.h"

#include "SampleDialog.h"
#include "framework/WinApp.h"
#include "support/Driver.h"

#include <commctrl.h>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Windows uses the low four bits of a system command itself and takes ids from 0xF000 up for its
// own commands; 0x1000 keeps clear of both.
constexpr UINT kRestartCommand = 0x1000;

/// Stores its text when applied. The text also says how the page is to misbehave.
class Page : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;

    int activations = 0;
    int helpRequests = 0;
    bool cancelled = false;
    bool failsToActivate = false;
    std::vector<CString> stored;

private:
    CString Name() const { return GetDlgItemText(IDC_NAME); }

    bool OnSetActive() override
    {
        if (failsToActivate)
            throw std::range_error("broken");
        ++activations;
        return true;
    }

    // Returning false keeps the sheet on this page, whether the user changes the page or presses
    // OK.
    bool OnKillActive() override { return Name() != "stay"; }
    bool OnApply() override { return Name() != "refuse" && CPropertyPage::OnApply(); }
    void OnCancel() override { cancelled = true; }

    // Both errors are thrown before the text is stored. They differ in kind: the framework's
    // exception ends in a message box, the standard one must come out of DoModal.
    void OnOK() override
    {
        if (Name() == "report")
            throw CMemoryException();
        if (Name() == "raise")
            throw std::range_error("broken");
        stored.push_back(Name());
    }

    bool OnHelpInfo(const HELPINFO&) override
    {
        // F1 on a control has to arrive as ID_HELP for the page, so reaching this handler is a
        // failure.
        ADD_FAILURE() << "help for a single control";
        return true;
    }

    bool OnCommand(const Command& command) override
    {
        // Typing marks the page as modified, which enables the Apply button.
        if (command.Is(IDC_NAME, EN_CHANGE))
            SetModified();
        // Adds one for ID_HELP and zero for other commands.
        helpRequests += command.Is(ID_HELP);
        return false;
    }
};

class Sheet : public CPropertySheet
{
public:
    using CPropertySheet::CPropertySheet;

private:
    bool OnInitDialog() override
    {
        // Comes first, so that the sheet is fully set up before its system menu is changed.
        const bool result = CPropertySheet::OnInitDialog();
        CMenu::GetSystemMenu(*this).value().InsertItem(0, kRestartCommand, "&Restart");
        return result;
    }

    void OnSysCommand(UINT id) override
    {
        if (id == kRestartCommand)
            EndDialog(0);
        else
            CPropertySheet::OnSysCommand(id);
    }
};

class PropertySheets : public testing::Test
{
protected:
    PropertySheets()
    {
        owner.Create();
        owner.ShowWindow(SW_SHOW);
        sheet.AddPage(first);
        sheet.AddPage(second);
    }

    ~PropertySheets() override
    {
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_FALSE(sheet || first || second);
    }

    test::Session Open()
    {
        return test::Session([this] { return sheet.DoModal(); });
    }

    SampleDialog owner;
    Page first{IDD_FIRST_PAGE};
    Page second{IDD_SECOND_PAGE};
    // Declared after the pages, so it is destroyed before them; it refers to the pages themselves,
    // as GetActivePage returns their addresses.
    Sheet sheet{"Settings"};
};

} // namespace

TEST_F(PropertySheets, CreatesAPageWhenItIsFirstShown)
{
    // The page can be chosen before the sheet is open. Index 2 is past the two pages and is
    // refused without changing the choice.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_FALSE(sheet.SetActivePage(2));
    test::Session run = Open();

    EXPECT_EQ(run.Text(), "Settings");
    EXPECT_THAT(run.Pages(), ElementsAre("First", "Second"));
    EXPECT_EQ(sheet.GetActivePage(), &second);
    EXPECT_FALSE(first);
    // The sheet was given no owner, yet the visible dialog must be locked while it runs.
    EXPECT_FALSE(owner.IsWindowEnabled());

    run.SelectPage("First");
    EXPECT_EQ(sheet.GetActivePage(), &first);
    run.SelectPage("Second");
    EXPECT_EQ(first.activations, 1);
    // Activated once on opening and once on coming back, while the first page was activated only
    // in between.
    EXPECT_EQ(second.activations, 2);
}

TEST_F(PropertySheets, AppliesThePagesThatWereShown)
{
    test::Session run = Open();
    EXPECT_FALSE(run[test::kApplyButton].IsEnabled());

    run[IDC_NAME].Type("one");
    run[test::kApplyButton].Click();
    EXPECT_FALSE(run[test::kApplyButton].IsEnabled());

    run[IDC_NAME].Type("two");
    run.Press(VK_RETURN);
    EXPECT_EQ(run.Result(), IDOK);
    EXPECT_THAT(first.stored, ElementsAre("one", "two"));
    // The second page was never shown, so it has no window to read from and must not be applied.
    EXPECT_THAT(second.stored, IsEmpty());
}

TEST_F(PropertySheets, CancelsByButtonKeyAndCloseBoxAlsoAfterApply)
{
    const std::function<void(const test::Window&)> ways[] = {
        [](const test::Window& window) { window[IDCANCEL].Click(); },
        [](const test::Window& window) { window.Press(VK_ESCAPE); },
        [](const test::Window& window) { window.Close(); },
    };
    for (const auto& cancel : ways)
    {
        test::Session run = Open();
        run[IDC_NAME].Type("kept");
        run[test::kApplyButton].Click();
        run[IDC_NAME].Type("dropped");
        cancel(run);
        EXPECT_EQ(run.Result(), IDCANCEL);
        // Takes the record and clears it at once, so that the next way of cancelling starts
        // afresh. "kept" was applied and stays stored, "dropped" must not appear.
        EXPECT_TRUE(std::exchange(first.cancelled, false));
        EXPECT_THAT(std::exchange(first.stored, {}), ElementsAre("kept"));
    }
}

TEST_F(PropertySheets, StaysOnAPageThatRefusesToBeLeft)
{
    test::Session run = Open();
    run[IDC_NAME].Type("stay");
    run.SelectPage("Second");
    run[IDOK].Click();
    // Both attempts to leave fail, and OK neither closes the sheet nor stores the text.
    EXPECT_EQ(run.PageCaption(), "First");
    EXPECT_THAT(first.stored, IsEmpty());
}

TEST_F(PropertySheets, ShowsThePageThatRefusesOrFailsToApply)
{
    test::Session run = Open();
    run[IDC_NAME].Type("refuse");
    // "refuse" objects only to being applied, so the page can be left. OK on the second page must
    // then bring the first one back.
    run.SelectPage("Second");
    run[IDOK].Click();
    EXPECT_EQ(run.PageCaption(), "First");

    run[IDC_NAME].Type("report");
    run[IDOK].Click();
    EXPECT_EQ(test::AnswerMessageBox(), "Internal application error.");
    EXPECT_EQ(run[IDC_NAME].Text(), "report");
    // The second page has been shown too, but applying stops at the first page's failure before
    // reaching it.
    EXPECT_THAT(second.stored, IsEmpty());
}

TEST_F(PropertySheets, RaisesAStandardErrorFromDoModal)
{
    test::Session run = Open();
    run[IDC_NAME].Type("raise");
    run[IDOK].Click();
    EXPECT_THROW(run.Result(), std::range_error);

    first.failsToActivate = true;
    EXPECT_THROW(sheet.DoModal(), std::range_error);

    Page missing(IDD_MISSING);
    sheet.AddPage(missing);
    // `failsToActivate` is still set, so the missing template must be noticed before the first
    // page is activated.
    EXPECT_THROW(sheet.DoModal(), CResourceException);
}

TEST_F(PropertySheets, EndsWithAResultOfItsOwnAndIsForgottenAsMainWindow)
{
    AfxSetMainWnd(&sheet);
    test::Session run = Open();
    test::Menu::SystemMenuOf(run).Choose("&Restart");

    EXPECT_EQ(run.Result(), 0);
    EXPECT_THAT(first.stored, IsEmpty());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(PropertySheets, LeavesARequestToQuitToTheHost)
{
    constexpr int kExitCode = 7;
    ::PostQuitMessage(kExitCode);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(CWinApp().Run(), kExitCode);
}

TEST_F(PropertySheets, IsWorkedByKeyboardAndAsksTheActivePageForHelp)
{
    test::Session run = Open();
    run[IDC_NAME].Press(VK_TAB);
    EXPECT_TRUE(run[IDC_ACTION].HasFocus());
    {
        const test::HeldKey control(VK_CONTROL);
        run.Press(VK_TAB);
    }
    EXPECT_EQ(run.PageCaption(), "Second");

    run[IDC_NAME].Press(VK_F1);
    run[IDHELP].Click();
    EXPECT_EQ(first.helpRequests, 0);
    // F1 and the Help button count one each, both for the page in front.
    EXPECT_EQ(second.helpRequests, 2);
}

TEST_F(PropertySheets, StacksItsTabsUnlessToldOtherwise)
{
    for (const bool stacked : {true, false})
    {
        sheet.EnableStackedTabs(stacked);
        const test::Session run = Open();
        // The sheet is asked for the handle of its tab control, whose style shows whether tabs may
        // wrap into several rows.
        const WindowRef tabs(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)));
        EXPECT_EQ((tabs.GetStyle() & TCS_MULTILINE) != 0, stacked);
    }
}
