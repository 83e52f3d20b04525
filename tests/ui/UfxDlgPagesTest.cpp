#include "ui/UfxDlgPages.h"

#include "SampleDialog.h"
#include "framework/Exception.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

enum Page : UINT
{
    Blank = 1,
    Classic,
    Extended,
};

class UfxDlgPages : public SampleDialogTest
{
protected:
    UfxDlgPages()
    {
        constexpr CUfxDlgPages::PageSpec kPages[] = {
            {Blank, IDC_SAMPLE_SLOT, 0},
            {Classic, IDC_SAMPLE_SLOT, IDD_CLASSIC_PAGE},
            {Extended, IDC_SAMPLE_SLOT, IDD_EXTENDED_PAGE},
        };
        pages.AddPages(kPages);
    }

    /// The texts of the visible controls that stand in the placeholder's place in the tab order.
    test::Texts Shown() const
    {
        test::Texts texts;
        for (WindowRef control = dialog.GetDlgItem(IDC_SAMPLE_GAUGE).GetWindow(GW_HWNDNEXT);
             control.GetDlgCtrlID() != IDCANCEL; control = control.GetWindow(GW_HWNDNEXT))
        {
            if (control.IsWindowVisible())
                texts.push_back(control.GetWindowText());
        }
        return texts;
    }

    void ExpectAt(UINT id, POINT dialogUnits) const
    {
        RECT expected{dialogUnits.x, dialogUnits.y, 0, 0};
        ::MapDialogRect(dialog, &expected);
        const RECT actual = dialog.ScreenToClient(dialog.GetDlgItem(id).GetWindowRect());
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
    }

    CUfxDlgPages pages{dialog};
};

} // namespace

TEST_F(UfxDlgPages, ShowsOnePageInThePlaceholdersPlace)
{
    EXPECT_FALSE(user.Has(IDC_SAMPLE_SLOT));
    EXPECT_THAT(Shown(), IsEmpty());

    pages.ShowPage(Classic);
    user[IDC_PAGE_EDIT].Type("typed");
    EXPECT_THAT(Shown(), ElementsAre("Classic", "typed", "Shared", "Disabled"));
    EXPECT_FALSE(user[IDC_PAGE_DISABLED].IsEnabled());
    EXPECT_EQ(user[IDC_PAGE_EDIT].Handle().GetFont(), dialog.GetFont());
    EXPECT_TRUE(::GetWindowLongA(user[IDC_PAGE_EDIT].Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    user[IDC_SAMPLE_LIST].Press(VK_TAB);
    EXPECT_TRUE(user[IDC_PAGE_EDIT].HasFocus());

    pages.ShowPage(Extended);
    pages.ShowPage(99);
    EXPECT_THAT(Shown(), ElementsAre("Shared", "Extended", ""));
    EXPECT_FALSE(user[IDC_PAGE_EDIT].IsVisible() || user[IDC_PAGE_EDIT].IsEnabled());

    pages.ShowPage(Blank);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_TRUE(dialog.GetWindow(GW_CHILD).IsWindowVisible()) << "the dialog's own label is no page's";
}

TEST_F(UfxDlgPages, MovesASharedControl)
{
    pages.ShowPage(Classic);
    ExpectAt(IDC_PAGE_SHARED, {8, 136});
    user[IDC_PAGE_SHARED].Check();

    pages.ShowPage(Extended);
    ExpectAt(IDC_PAGE_SHARED, {108, 112});
    EXPECT_TRUE(user[IDC_PAGE_SHARED].IsChecked());
}

TEST_F(UfxDlgPages, RemembersStatesEvenWhileTheDialogIsHidden)
{
    pages.ShowPage(Classic);
    dialog.EnableControl(IDC_PAGE_EDIT, false);
    dialog.ShowControl(IDC_PAGE_DISABLED, false);

    dialog.ShowWindow(SW_HIDE);
    pages.ShowPage(Blank);
    pages.ShowPage(Classic);
    dialog.ShowWindow(SW_SHOW);

    EXPECT_THAT(Shown(), ElementsAre("Classic", "", "Shared"));
    EXPECT_FALSE(user[IDC_PAGE_EDIT].IsEnabled());
    EXPECT_TRUE(user[IDC_PAGE_SHARED].IsEnabled());
}

TEST_F(UfxDlgPages, EnablesOnlyTheShownPage)
{
    pages.ShowPage(Classic);
    pages.EnableSlot(IDC_SAMPLE_SLOT, false);
    EXPECT_FALSE(user[IDC_PAGE_EDIT].IsEnabled());

    pages.EnableSlot(IDC_SAMPLE_SLOT, true);
    EXPECT_TRUE(user[IDC_PAGE_DISABLED].IsEnabled());
    EXPECT_FALSE(user[IDC_PAGE_COMBO].IsEnabled());
}

TEST_F(UfxDlgPages, ReplacesAPageOfTheSameNumber)
{
    pages.ShowPage(Classic);
    EXPECT_THROW(pages.AddPage(Classic, IDC_SAMPLE_SLOT, 1), CResourceException);
    EXPECT_THAT(Shown(), testing::Contains("Classic"));

    pages.AddPage(Classic, IDC_SAMPLE_SLOT, IDD_EXTENDED_PAGE);
    EXPECT_THAT(Shown(), IsEmpty());
    pages.ShowPage(Classic);
    EXPECT_THAT(Shown(), ElementsAre("Shared", "Extended", ""));
}
