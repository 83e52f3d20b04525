#include "support/Items.h"

#include "support/Stage.h"

namespace test
{
namespace
{

constexpr int kLongestText = 4096;

std::vector<Item> ReadRows(WindowRef control, UINT countMessage, const std::function<bool(int, char*)>& readRow)
{
    std::vector<Item> items;
    for (int index = 0; index < control.SendMessage(countMessage); ++index)
    {
        char text[kLongestText] = {};
        const bool selected = readRow(index, text);
        items.push_back({text, selected, std::string("/") + text});
    }
    return items;
}

std::vector<Item> ReadList(WindowRef list)
{
    const DWORD style = list.GetStyle();
    const bool hasStrings = (style & LBS_HASSTRINGS) || !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
    return ReadRows(list, LB_GETCOUNT, [&](int index, char* text) {
        if (hasStrings)
            list.SendMessage(LB_GETTEXT, index, text);
        return list.SendMessage(LB_GETSEL, index) > 0;
    });
}

std::vector<Item> ReadCombo(WindowRef combo)
{
    return ReadRows(combo, CB_GETCOUNT, [&](int index, char* text) {
        combo.SendMessage(CB_GETLBTEXT, index, text);
        return combo.SendMessage(CB_GETCURSEL) == index;
    });
}

std::vector<Item> ReadTabs(WindowRef tabs)
{
    return ReadRows(tabs, TCM_GETITEMCOUNT, [&](int index, char* text) {
        TCITEMA tab{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = kLongestText};
        tabs.SendMessage(TCM_GETITEMA, index, &tab);
        return tabs.SendMessage(TCM_GETCURSEL) == index;
    });
}

void ReadBranch(WindowRef tree, const Item& parent, std::vector<Item>& items)
{
    const auto relative = [&](UINT relation, HTREEITEM node) {
        return reinterpret_cast<HTREEITEM>(tree.SendMessage(TVM_GETNEXTITEM, relation, node));
    };
    for (HTREEITEM node = relative(parent.node ? TVGN_CHILD : TVGN_ROOT, parent.node); node;
         node = relative(TVGN_NEXT, node))
    {
        const std::string text = ReadNodeText(tree, node);
        const Item item{text, node == relative(TVGN_CARET, nullptr), parent.path + '/' + text,
                        parent.node ? parent.depth + 1 : 0, node};
        items.push_back(item);
        ReadBranch(tree, item, items);
    }
}

} // namespace

bool IsOfClass(HWND window, std::string_view className)
{
    return EqualsNoCase(ClassOf(window), className);
}

std::string ReadNodeText(WindowRef tree, HTREEITEM node)
{
    char text[kLongestText] = {};
    TVITEMA fields{.mask = TVIF_TEXT, .hItem = node, .pszText = text, .cchTextMax = kLongestText};
    return node && tree.SendMessage(TVM_GETITEMA, 0, &fields) ? fields.pszText : "";
}

std::vector<Item> ReadItems(WindowRef control)
{
    if (IsOfClass(control, WC_LISTBOXA))
        return ReadList(control);
    if (IsOfClass(control, WC_COMBOBOXA))
        return ReadCombo(control);
    if (IsOfClass(control, WC_TABCONTROLA))
        return ReadTabs(control);
    if (!IsOfClass(control, WC_TREEVIEWA))
        throw DriverError("a " + ClassOf(control) + " has no items");

    std::vector<Item> items;
    ReadBranch(control, {}, items);
    return items;
}

} // namespace test
