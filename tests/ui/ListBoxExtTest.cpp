#include "ui/ListBoxExt.h"

#include "SampleDialog.h"

using testing::ElementsAre;

namespace
{

constexpr ListCommandIds kIds{.moveUp = 301, .moveDown = 302, .add = 303, .remove = 304, .modify = 305};
// The whole masks that derived lists are given, bits 6 and 7 set with the others, as numbers: a derived list may
// compare them.
constexpr unsigned kNoSelection = 36;
constexpr unsigned kFirstItem = 254;
constexpr unsigned kMiddleItem = 255;
constexpr unsigned kLastItem = 253;
constexpr unsigned kOnlyItem = 252;

class RecordingList : public CListBoxExt
{
public:
    std::string field;
    unsigned buttons = 0;

private:
    dxs::StringBase EditText() override { return field; }
    void OnSelText(const dxs::StringBase& text) override { field = text; }
    void OnPositionChanged(ListButtons now) override { buttons = static_cast<unsigned>(now); }
};

class ListBoxExt : public SampleDialogTest
{
protected:
    ListBoxExt()
    {
        list.SubclassDlgItem(IDC_SAMPLE_LIST, dialog);
        list.SetCommandIds(kIds);
        for (const char* text : {"a", "b", "c"})
            list.AddString(text);
        dialog.onCommand = [this](const Command& command) { return list.HandleCommand(command); };
    }

    ~ListBoxExt() override { dialog.onCommand = nullptr; }

    /// The items afterwards, the selected one in brackets.
    std::string Press(UINT buttonId)
    {
        dialog.SendMessage(WM_COMMAND, buttonId);
        std::string items;
        for (int index = 0; index < list.GetCount(); ++index)
            items += Printf(index == list.GetCurSel() ? "[%s]" : "%s", list.GetText(index));
        return items;
    }

    test::Window window = user[IDC_SAMPLE_LIST];
    RecordingList list;
};

} // namespace

TEST_F(ListBoxExt, ReportsWhatTheUserSelects)
{
    window.Focus();
    EXPECT_EQ(list.buttons, kNoSelection);

    window.Select("a");
    EXPECT_EQ(list.buttons, kFirstItem);
    window.Press(VK_DOWN);
    EXPECT_EQ(list.buttons, kMiddleItem);
    window.Press(VK_END);
    EXPECT_EQ(list.buttons, kLastItem);
    EXPECT_EQ(list.field, "c");
    EXPECT_FALSE(list.IsModified());
}

TEST_F(ListBoxExt, AddsAndModifiesUnlessTheTextIsEmpty)
{
    EXPECT_EQ(Press(kIds.add), "abc");
    EXPECT_EQ(Press(kIds.modify), "abc");
    EXPECT_FALSE(list.IsModified());

    list.field = "x";
    EXPECT_EQ(Press(kIds.modify), "abcx");
    list.field = "y";
    EXPECT_EQ(Press(kIds.add), "abcx[y]");
    window.Select("b");
    list.field = "z";
    EXPECT_EQ(Press(kIds.modify), "a[z]cxy");
    EXPECT_TRUE(list.IsModified());
}

TEST_F(ListBoxExt, DeletesDownToNoSelection)
{
    window.Select("b");
    EXPECT_EQ(Press(kIds.remove), "a[c]");
    EXPECT_EQ(Press(kIds.remove), "[a]");
    EXPECT_EQ(list.buttons, kOnlyItem);
    EXPECT_EQ(Press(kIds.remove), "");
    EXPECT_EQ(list.buttons, kNoSelection);
    EXPECT_EQ(list.field, "");
    EXPECT_TRUE(list.IsModified());
}

TEST_F(ListBoxExt, KeepsAMovedItemSelected)
{
    EXPECT_EQ(Press(kIds.moveDown), "abc");
    EXPECT_FALSE(list.IsModified());

    window.Select("a");
    EXPECT_EQ(Press(kIds.moveUp), "[a]bc");
    EXPECT_EQ(list.buttons, kNoSelection);
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(Press(kIds.moveDown), "b[a]c");
    EXPECT_EQ(Press(kIds.moveDown), "bc[a]");
    EXPECT_EQ(Press(kIds.moveDown), "bc[a]");
    EXPECT_EQ(list.buttons, kLastItem);
    EXPECT_EQ(Press(kIds.moveUp), "b[a]c");
}

TEST_F(ListBoxExt, TakesOnlyItsOwnCommands)
{
    window.Select("b");
    list.SetCommandIds({.browse = 306});

    EXPECT_FALSE(list.HandleCommand({.id = 0}));
    EXPECT_FALSE(list.HandleCommand({.id = kIds.remove}));
    EXPECT_TRUE(list.HandleCommand({.id = 306}));
    EXPECT_TRUE(list.HandleCommand({.id = IDC_SAMPLE_LIST, .code = LBN_DBLCLK}));
    EXPECT_THAT(window.Items(), ElementsAre("a", "b", "c"));
}
