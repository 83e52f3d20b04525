#pragma once

#include "framework/ImageList.h"
#include "framework/Wnd.h"

/// A tree view. Its notifications come in their 8-bit form (TVN_SELCHANGEDA) to OnReflectedNotify, also after the
/// window has been given another parent. A null item stands for "none" in arguments and results.
class CTreeCtrl : public CWnd
{
public:
    /// The list stays the caller's and must live until it is replaced or the window is gone.
    void SetImageList(const CImageList* images);

    /// An item that shows the same image whether selected or not; null on failure.
    HTREEITEM InsertItem(const CString& text, int image, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);

    /// Deletes an item with its children.
    void DeleteItem(HTREEITEM item);

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;

    /// The item in the row of a point of the client area.
    HTREEITEM HitTest(POINT point) const;

    void SelectItem(HTREEITEM item);
    void SelectDropTarget(HTREEITEM item);

    /// `code` is a TVE_ constant.
    void Expand(HTREEITEM item, UINT code = TVE_EXPAND);

    int GetItemImage(HTREEITEM item) const;

    /// TVIS_ flags.
    UINT GetItemState(HTREEITEM item) const;

    /// Whether the item shows an expand button.
    void SetItemHasChildren(HTREEITEM item, bool hasChildren);

protected:
    using CWnd::DeleteItem;

    void OnAttached() override;

private:
    HTREEITEM GetRelative(HTREEITEM item, UINT relation) const;
    TVITEMA GetItem(HTREEITEM item, UINT fields) const;
};
