#pragma once

#include "framework/TreeCtrl.h"

#include <cstdint>
#include <optional>

namespace zks
{

/// What a node of the tree stands for; also the index of its picture.
enum class NodeType
{
    Desktop,
    MyComputer,
    Network,
    Group,
    Port,
    Computer,
    ParallelBox,
    SerialBox,
    PcCardBox,
    UsbBox,
    UnknownBox,
};

/// The type of the node for a box at the port with this number.
NodeType BoxNodeType(std::int32_t portNumber);

/// The tree of computers, ports and boxes. Attaching it to a tree control gives that its pictures and switches drag
/// and drop off; from then on the control's notifications arrive as calls of the virtual operations.
class BoxTree : public CTreeCtrl
{
public:
    ~BoxTree() override;

    /// Desktop, My Computer and Network have their usual text unless given another. Null on failure.
    HTREEITEM InsertItem(NodeType type, const CString& text = {}, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);

    /// Deletes everything below `item`. OnDeleteItem hears of each item first, and of children before their parent.
    void DeleteChildren(HTREEITEM item);

    /// Deletes the first root and everything below it in the same way. Further roots stay.
    void DeleteAllItems();

    /// `code` is a TVE_ constant. TVE_COLLAPSERESET collapses the item and deletes its children.
    void ExpandItem(HTREEITEM item, UINT code = TVE_EXPAND);
    bool IsExpanded(HTREEITEM item) const;

    NodeType GetNodeType(HTREEITEM item) const;

    /// The data word of the item; 0 for none, also when the item cannot be read.
    LPARAM GetItemData(HTREEITEM item) const;
    [[nodiscard]] bool SetItemData(HTREEITEM item, LPARAM data);

protected:
    /// `item` is null when nothing is selected any more.
    virtual void OnSelChanged(HTREEITEM /*item*/) {}

    /// A click on an item; the cursor is in screen coordinates.
    virtual void OnRightClick(HTREEITEM /*item*/, POINT /*cursor*/) {}
    virtual void OnDoubleClick(HTREEITEM /*item*/, POINT /*cursor*/) {}

    /// True keeps the item from expanding or collapsing.
    virtual bool OnItemExpanding(HTREEITEM /*item*/) { return false; }

    /// Items can be dragged only after the owner has removed the style TVS_DISABLEDRAGDROP.
    virtual void OnBeginDrag(HTREEITEM /*item*/) {}

    /// `point` is in the client coordinates of `target`, or in screen coordinates when there is no window there.
    virtual void OnDrop(HTREEITEM /*item*/, WindowRef /*target*/, POINT /*point*/) {}

    virtual void OnDeleteItem(HTREEITEM /*item*/) {}

    /// Asked only about an item whose count of children is I_CHILDRENCALLBACK.
    virtual bool HasChildren(HTREEITEM /*item*/) const { return true; }

    void OnAttached() override;
    void OnDestroy() override;
    void OnMouseMove(POINT point) override;
    void OnLButtonUp(POINT point) override;
    std::optional<LRESULT> OnReflectedNotify(NMHDR& header) override;

private:
    void DeleteSubtree(HTREEITEM item);
    void AnnounceDeletion(HTREEITEM item);
    void ReportClick(void (BoxTree::*handler)(HTREEITEM, POINT));
    void BeginDrag(HTREEITEM item, POINT point);
    HTREEITEM EndDrag();

    std::optional<CImageList> m_images;
    HTREEITEM m_draggedItem = nullptr;
    UniqueHandle<HIMAGELIST, ::ImageList_Destroy> m_dragImage;
};

} // namespace zks
