/*
 * Attaches framework wrappers to the controls of a running dialog and checks that calls on the
 * wrappers and simulated user input see the same state. The fixture runs the dialog in a session;
 * a test subclasses a control by its id, then works it through the wrapper or through `run`. The
 * two helper classes record what a control reports back to its own object.
 */
#include "framework/Controls.h"

#include "SampleDialog.h"
#include "framework/TreeCtrl.h"
#include "support/Driver.h"
#include "support/Items.h"

#include <gmock/gmock.h>

#include <set>

using testing::ElementsAre;

namespace
{

constexpr LONG kRowHeight = 23;

class DrawnList : public CListBox
{
public:
    // Holds item data, not indices; as a set it ignores repeated painting of the same item.
    std::set<ULONG_PTR> drawn;
    std::set<ULONG_PTR> deleted;

private:
    void MeasureItem(MEASUREITEMSTRUCT& item) override { item.itemHeight = kRowHeight; }
    void DrawItem(const DRAWITEMSTRUCT& item) override { drawn.insert(item.itemData); }
    void DeleteItem(const DELETEITEMSTRUCT& item) override { deleted.insert(item.itemData); }
};

class Tree : public CTreeCtrl
{
public:
    std::vector<CString> events;

private:
    std::optional<LRESULT> OnReflectedNotify(NMHDR& header) override
    {
        // A click's NMHDR names no item, so the node is looked up under the cursor, converted from
        // screen to client coordinates.
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (header.code == TVN_SELCHANGEDA)
            events.push_back("select " + test::ReadNodeText(*this, GetSelectedItem()));
        else if (header.code == NM_RCLICK)
            events.push_back("right " + test::ReadNodeText(*this, HitTest(ScreenToClient(cursor))));
        else if (header.code == NM_DBLCLK)
            events.push_back("double " + test::ReadNodeText(*this, HitTest(ScreenToClient(cursor))));
        return std::nullopt;
    }
};

class Controls : public testing::Test
{
protected:
    SampleDialog dialog;
    // Declared after the dialog, so it is destroyed first and the lambda never outlives the dialog
    // it uses.
    test::Session run{[this] { return dialog.DoModal(); }};
};

} // namespace

TEST_F(Controls, ListBoxKeepsTextsAndSelection)
{
    CListBox list;
    list.SubclassDlgItem(IDC_LIST, dialog);
    EXPECT_EQ(list.GetCaretIndex(), kNoItem);
    EXPECT_EQ(list.ItemFromPoint({}), kNoItem);
    EXPECT_EQ(list.GetText(0), "");
    EXPECT_EQ(list.GetItemData(0), 0);

    for (const char* text : {"a", "c", "d", "e", "f", "g", "h"})
        list.AddString(text);
    // Goes between "a" and "c", so "a" to "h" stand at 0 to 7 and the selection below is 1 and 7.
    EXPECT_EQ(list.InsertString(1, "b"), 1);
    run[IDC_LIST].Select("h");
    {
        // Held only within this block, so that "b" joins the selection instead of replacing "h".
        const test::HeldKey control(VK_CONTROL);
        run[IDC_LIST].Select("b");
    }
    EXPECT_THAT(list.GetSelItems(), ElementsAre(1, 7));
    EXPECT_EQ(list.GetText(list.GetCaretIndex()), "b");

    const CString longText(2000, '\xE4');
    EXPECT_EQ(list.GetText(list.AddString(longText)), longText);
}

TEST_F(Controls, OwnerDrawnListMeasuresDrawsAndDeletesItsOwnItems)
{
    DrawnList list;
    list.SubclassDlgItem(IDC_DRAWN_LIST, dialog);
    for (const LPARAM data : {11, 22})
        list.SetItemData(list.AddString(""), data);
    test::Settle();
    // Row 0 covers 0 to 22, so row 1 starts at 23.
    EXPECT_EQ(list.GetItemRect(1).top, kRowHeight);
    EXPECT_THAT(list.drawn, testing::IsSupersetOf({11, 22}));

    list.DeleteString(1);
    EXPECT_THAT(list.deleted, ElementsAre(22));
}

TEST_F(Controls, ComboBoxOffersItsListAndTakesOtherTexts)
{
    CComboBox combo;
    combo.SubclassDlgItem(IDC_COMBO, dialog);
    combo.AddString("older");
    combo.InsertString(0, "newer");

    run[IDC_COMBO].Select("older");
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "older");
    run[IDC_COMBO].Type("typed");
    EXPECT_EQ(combo.GetWindowText(), "typed");
    run[IDC_COMBO].Type("");
    EXPECT_EQ(combo.GetWindowText(), "");
}

TEST_F(Controls, TreeHearsItsOwnNotificationsAlsoUnderAnotherParent)
{
    Tree tree;
    tree.SubclassDlgItem(IDC_TREE, dialog);
    const HTREEITEM root = tree.InsertItem("root", 0);
    for (const char* name : {"left", "right"})
        tree.InsertItem("leaf", 2, tree.InsertItem(name, 1, root));
    tree.SelectItem(root);
    // Two spaces of indentation stand for one level of the tree.
    EXPECT_THAT(run[IDC_TREE].Items(), ElementsAre("root", "  left", "    leaf", "  right", "    leaf"));

    run[IDC_TREE].Select("right/leaf");
    // Both leaves have the same text, so the handle is reached by structure: second child of the
    // root, then its child.
    EXPECT_EQ(tree.GetSelectedItem(), tree.GetChildItem(tree.GetNextSiblingItem(tree.GetChildItem(root))));
    EXPECT_EQ(tree.GetItemImage(tree.GetSelectedItem()), 2);
    EXPECT_TRUE(tree.GetItemState(root) & TVIS_EXPANDED);

    SampleDialog other;
    other.Create();
    other.ShowWindow(SW_SHOW);
    ::SetParent(tree, other);
    test::Window(tree).RightClick("right");
    test::Window(tree).DoubleClick("left");
    // The first two entries date from before the change of parent. A right click leaves the
    // selection alone, while the double click selects "left" first and so adds two entries.
    EXPECT_THAT(tree.events, ElementsAre("select root", "select leaf", "right right", "select left", "double left"));

    other.DestroyWindow();
    EXPECT_FALSE(tree);
}
