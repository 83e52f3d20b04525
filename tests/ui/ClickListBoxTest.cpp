#include "ui/ClickListBox.h"

#include "SampleDialog.h"
#include "support/Pixels.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class RecordingList : public CClickListBox
{
public:
    using CClickListBox::CClickListBox;

    std::vector<int> selected;
    std::vector<int> toggled;

private:
    void OnSelChanged(int index) override { selected.push_back(index); }
    void OnStateChanged(int index) override { toggled.push_back(index); }
};

void Fill(CClickListBox& list)
{
    list.LoadStateBitmaps();
    list.AddItem("Checked", CheckState::Checked);
    list.AddItem("Third", CheckState::Third);
    list.InsertItem(0, "Unchecked", CheckState::Unchecked);
}

class ClickListBox : public SampleDialogTest
{
protected:
    ClickListBox()
    {
        list.SubclassDlgItem(IDC_SAMPLE_CHECKS, dialog);
        Fill(list);
    }

    test::Window window = user[IDC_SAMPLE_CHECKS];
    RecordingList list;
};

} // namespace

TEST_F(ClickListBox, TogglesOnAClickInThePictureColumn)
{
    window.ClickAt({18, 16});
    EXPECT_THAT(window.Selection(), ElementsAre("Checked"));
    EXPECT_THAT(list.toggled, IsEmpty());

    window.ClickAt({17, 15});
    window.ClickAt({17, 16});
    window.ClickAt({0, 80});
    EXPECT_THAT(list.toggled, ElementsAre(0, 1, 2));
    EXPECT_EQ(list.GetItemState(0), CheckState::Checked);
    EXPECT_EQ(list.GetItemState(1), CheckState::Unchecked);
    EXPECT_EQ(list.GetItemState(2), CheckState::Unchecked);
}

TEST_F(ClickListBox, FollowsTheKeyboard)
{
    window.Select(0);
    window.Press(VK_DOWN);
    window.Press(VK_DOWN);
    list.Invalidate();
    window.Press(VK_SPACE);

    EXPECT_THAT(list.selected, ElementsAre(0, 1, 2));
    EXPECT_THAT(list.toggled, ElementsAre(2));
    EXPECT_EQ(list.GetItemState(2), CheckState::Unchecked);
}

TEST_F(ClickListBox, DrawsEachStateDifferently)
{
    std::vector<test::Pixels> pictures;
    for (const CheckState state : {CheckState::Checked, CheckState::Third, CheckState::Unchecked})
    {
        list.SetItemState(0, state);
        const test::Pixels picture(window);
        EXPECT_THAT(pictures, testing::Not(testing::Contains(picture)));
        pictures.push_back(picture);
    }
    EXPECT_THAT(pictures.front().Difference(pictures.back()), testing::FieldsAre(2, 2, 13, 13));
    EXPECT_THAT(list.toggled, IsEmpty());
}

TEST_F(ClickListBox, RefusesTheThirdStateWhileLocked)
{
    list.LockThirdState(true);
    list.SetItemState(1, CheckState::Third);
    EXPECT_EQ(list.GetItemState(1), CheckState::Checked);
}

TEST_F(ClickListBox, HasNothingToToggleOrTellWhenEmpty)
{
    list.ResetContent();
    window.ClickAt({5, 5});
    window.Press(VK_SPACE);

    EXPECT_THAT(list.toggled, IsEmpty());
    EXPECT_EQ(list.GetItemText(0), std::nullopt);
    EXPECT_EQ(list.GetItemState(0), CheckState::Unchecked);
    EXPECT_FALSE(list.SetItemData(0, 1));
    EXPECT_EQ(list.GetItemData(0), -1);
}

TEST_F(ClickListBox, ReportsTheSelectionOfAnItemThatReplacesTheSelectedOne)
{
    window.Select(0);
    list.DeleteString(0);
    list.InsertItem(0, "New", CheckState::Unchecked);
    window.Select(0);

    EXPECT_THAT(list.selected, ElementsAre(0, 0));
}

TEST_F(ClickListBox, CountsRowsItselfOnWindowsNt3)
{
    list.DestroyWindow();
    RecordingList old(CUfxOsVersion(0x0333, true));
    old.Create(WS_VISIBLE, {200, 10, 300, 100}, dialog, IDC_SAMPLE_CHECKS);
    Fill(old);

    for (const LONG y : {17, 18, 70})
        user[IDC_SAMPLE_CHECKS].ClickAt({5, y});
    EXPECT_THAT(old.toggled, ElementsAre(0, 1));
}
