#include "ui/ListBoxMovable.h"

#include "SampleDialog.h"

using testing::ElementsAre;

namespace
{

class RecordingList : public CListBoxMovable
{
public:
    std::optional<ListButtons> buttons;

private:
    void OnPositionChanged(ListButtons now) override { buttons = now; }
};

class ListBoxMovable : public SampleDialogTest
{
protected:
    ListBoxMovable()
    {
        list.SubclassDlgItem(IDC_SAMPLE_CHECKS, dialog);
        list.LoadStateBitmaps();
    }

    test::Window window = user[IDC_SAMPLE_CHECKS];
    RecordingList list;
};

} // namespace

TEST_F(ListBoxMovable, MovesTheSelectedItemWithItsStateAndValue)
{
    list.SetItemData(list.AddItem("a", CheckState::Third), 42);
    list.AddItem("b", CheckState::Checked);
    list.AddItem("c", CheckState::Unchecked);
    window.Select("a");
    EXPECT_EQ(list.buttons, ListButtons::MoveDown);

    EXPECT_TRUE(list.MoveDown());
    EXPECT_EQ(list.buttons, ListButtons::MoveUp | ListButtons::MoveDown);
    EXPECT_TRUE(list.MoveDown());
    EXPECT_EQ(list.buttons, ListButtons::MoveUp);
    EXPECT_THAT(window.Items(), ElementsAre("b", "c", "a"));

    EXPECT_TRUE(list.MoveUp());
    EXPECT_THAT(window.Items(), ElementsAre("b", "a", "c"));
    EXPECT_THAT(window.Selection(), ElementsAre("a"));
    EXPECT_EQ(list.GetItemState(1), CheckState::Third);
    EXPECT_EQ(list.GetItemData(1), 42);
    EXPECT_TRUE(list.IsModified());
}

TEST_F(ListBoxMovable, StaysUnmodifiedWhenNothingCanMove)
{
    list.AddItem("only", CheckState::Checked);
    EXPECT_FALSE(list.MoveUp());
    EXPECT_FALSE(list.MoveDown());

    window.Select("only");
    EXPECT_EQ(list.buttons, ListButtons::None);
    EXPECT_TRUE(list.MoveUp());
    EXPECT_TRUE(list.MoveDown());
    EXPECT_THAT(window.Items(), ElementsAre("only"));
    EXPECT_FALSE(list.IsModified());
}
