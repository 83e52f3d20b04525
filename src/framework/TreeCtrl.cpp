#include "framework/TreeCtrl.h"

void CTreeCtrl::OnAttached()
{
    SendMessage(TVM_SETUNICODEFORMAT, false);
}

void CTreeCtrl::SetImageList(const CImageList* images)
{
    SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, images ? images->GetSafeHandle() : nullptr);
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTA insertion{.hParent = parent, .hInsertAfter = after};
    insertion.item = {
        .mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
        .pszText = const_cast<char*>(text.c_str()),
        .iImage = image,
        .iSelectedImage = image,
    };
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, &insertion));
}

void CTreeCtrl::DeleteItem(HTREEITEM item)
{
    // To the control, no item means all of them.
    if (item)
        SendMessage(TVM_DELETEITEM, 0, item);
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return GetRelative(nullptr, TVGN_ROOT);
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    return item ? GetRelative(item, TVGN_CHILD) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    return item ? GetRelative(item, TVGN_NEXT) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return GetRelative(nullptr, TVGN_CARET);
}

HTREEITEM CTreeCtrl::HitTest(POINT point) const
{
    TVHITTESTINFO hit{.pt = point};
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, &hit));
}

void CTreeCtrl::SelectItem(HTREEITEM item)
{
    SendMessage(TVM_SELECTITEM, TVGN_CARET, item);
}

void CTreeCtrl::SelectDropTarget(HTREEITEM item)
{
    SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, item);
}

void CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (item)
        SendMessage(TVM_EXPAND, code, item);
}

int CTreeCtrl::GetItemImage(HTREEITEM item) const
{
    return GetItem(item, TVIF_IMAGE).iImage;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item) const
{
    return GetItem(item, TVIF_STATE).state;
}

void CTreeCtrl::SetItemHasChildren(HTREEITEM item, bool hasChildren)
{
    TVITEMA fields{.mask = TVIF_CHILDREN, .hItem = item, .cChildren = hasChildren};
    SendMessage(TVM_SETITEMA, 0, &fields);
}

HTREEITEM CTreeCtrl::GetRelative(HTREEITEM item, UINT relation) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, relation, item));
}

TVITEMA CTreeCtrl::GetItem(HTREEITEM item, UINT fields) const
{
    TVITEMA result{.mask = fields, .hItem = item, .stateMask = ~0U};
    if (item)
        SendMessage(TVM_GETITEMA, 0, &result);
    return result;
}
