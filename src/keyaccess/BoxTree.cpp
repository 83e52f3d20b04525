#include "keyaccess/BoxTree.h"

#include "framework/Resources.h"
#include "keyaccess/ZkApi.h"
#include "resources/BoxTreeIds.h"

#include <utility>

namespace zks
{
namespace
{

constexpr SIZE kImageSize{16, 16};
constexpr COLORREF kTransparent = RGB(255, 0, 255);

static_assert(IDB_TREE_UNKNOWN_BOX - IDB_TREE_DESKTOP == static_cast<int>(NodeType::UnknownBox));

constexpr std::pair<std::int32_t, NodeType> kBoxTypeByFirstPort[] = {
    {api::kFirstPcCardPort, NodeType::PcCardBox},
    {api::kFirstSerialPort, NodeType::SerialBox},
    {api::kFirstUsbPort, NodeType::UsbBox},
};

CImageList LoadImages()
{
    CImageList images(kImageSize);
    for (UINT id = IDB_TREE_DESKTOP; id <= IDB_TREE_UNKNOWN_BOX; ++id)
        images.Add(id, kTransparent);
    return images;
}

CString UsualText(NodeType type)
{
    switch (type)
    {
    case NodeType::Desktop:
        return AfxLoadString(IDS_TREE_DESKTOP);
    case NodeType::MyComputer:
        return AfxLoadString(IDS_TREE_MY_COMPUTER);
    case NodeType::Network:
        return AfxLoadString(IDS_TREE_NETWORK);
    default:
        return {};
    }
}

const NMTREEVIEWA& AsTreeNotification(const NMHDR& header)
{
    return reinterpret_cast<const NMTREEVIEWA&>(header);
}

} // namespace

NodeType BoxNodeType(std::int32_t portNumber)
{
    for (const auto& [firstPort, type] : kBoxTypeByFirstPort)
    {
        if (portNumber >= firstPort && portNumber < firstPort + api::kPortsPerKind)
            return type;
    }
    return NodeType::ParallelBox;
}

BoxTree::~BoxTree()
{
    // The window may outlive this object, and with it the pictures.
    EndDrag();
    SetImageList(nullptr);
}

HTREEITEM BoxTree::InsertItem(NodeType type, const CString& text, HTREEITEM parent, HTREEITEM after)
{
    const HTREEITEM item =
        CTreeCtrl::InsertItem(text.empty() ? UsualText(type) : text, static_cast<int>(type), parent, after);
    if (item && parent && parent != TVI_ROOT)
        SetItemHasChildren(parent, true);
    return item;
}

void BoxTree::DeleteChildren(HTREEITEM item)
{
    for (HTREEITEM child = GetChildItem(item); child;)
        DeleteSubtree(std::exchange(child, GetNextSiblingItem(child)));
}

void BoxTree::DeleteAllItems()
{
    if (const HTREEITEM root = GetRootItem())
        DeleteSubtree(root);
}

void BoxTree::ExpandItem(HTREEITEM item, UINT code)
{
    if (code != TVE_COLLAPSERESET)
    {
        Expand(item, code);
        return;
    }
    // Left to the control, the children would go unannounced.
    Expand(item, TVE_COLLAPSE);
    DeleteChildren(item);
}

bool BoxTree::IsExpanded(HTREEITEM item) const
{
    return (GetItemState(item) & TVIS_EXPANDED) != 0;
}

NodeType BoxTree::GetNodeType(HTREEITEM item) const
{
    return static_cast<NodeType>(GetItemImage(item));
}

LPARAM BoxTree::GetItemData(HTREEITEM item) const
{
    TVITEMA fields{.mask = TVIF_PARAM, .hItem = item};
    return SendMessage(TVM_GETITEMA, 0, &fields) ? fields.lParam : 0;
}

bool BoxTree::SetItemData(HTREEITEM item, LPARAM data)
{
    TVITEMA fields{.mask = TVIF_PARAM, .hItem = item, .lParam = data};
    return SendMessage(TVM_SETITEMA, 0, &fields) != 0;
}

void BoxTree::OnAttached()
{
    CTreeCtrl::OnAttached();
    if (!m_images)
        m_images = LoadImages();
    SetImageList(&*m_images);
    ModifyStyle(0, TVS_DISABLEDRAGDROP);
}

void BoxTree::OnDestroy()
{
    EndDrag();
    SetImageList(nullptr);
    m_images.reset();
    CTreeCtrl::OnDestroy();
}

void BoxTree::OnMouseMove(POINT point)
{
    if (m_draggedItem)
    {
        ::ImageList_DragMove(point.x, point.y);
        if (const HTREEITEM target = HitTest(point))
        {
            // The control cannot repaint while the drag image locks its window.
            ::ImageList_DragLeave(*this);
            SelectDropTarget(target);
            ::ImageList_DragEnter(*this, point.x, point.y);
        }
    }
    CTreeCtrl::OnMouseMove(point);
}

void BoxTree::OnLButtonUp(POINT point)
{
    if (const HTREEITEM item = EndDrag())
    {
        const POINT onScreen = ClientToScreen(point);
        const WindowRef target(::WindowFromPoint(onScreen));
        OnDrop(item, target, target ? target.ScreenToClient(onScreen) : onScreen);
    }
    CTreeCtrl::OnLButtonUp(point);
}

std::optional<LRESULT> BoxTree::OnReflectedNotify(NMHDR& header)
{
    switch (header.code)
    {
    case NM_RCLICK:
        ReportClick(&BoxTree::OnRightClick);
        return 0;
    case NM_DBLCLK:
        ReportClick(&BoxTree::OnDoubleClick);
        return 0;
    case TVN_SELCHANGEDA:
        OnSelChanged(AsTreeNotification(header).itemNew.hItem);
        return 0;
    case TVN_ITEMEXPANDINGA:
        return OnItemExpanding(AsTreeNotification(header).itemNew.hItem);
    case TVN_GETDISPINFOA:
        if (TVITEMA& item = reinterpret_cast<NMTVDISPINFOA&>(header).item; item.mask == TVIF_CHILDREN)
            item.cChildren = HasChildren(item.hItem);
        return 0;
    case TVN_BEGINDRAGA:
        BeginDrag(AsTreeNotification(header).itemNew.hItem, AsTreeNotification(header).ptDrag);
        return 0;
    default:
        return CTreeCtrl::OnReflectedNotify(header);
    }
}

void BoxTree::DeleteSubtree(HTREEITEM item)
{
    // All at once, because the control lays itself out anew after every deletion.
    AnnounceDeletion(item);
    DeleteItem(item);
}

void BoxTree::AnnounceDeletion(HTREEITEM item)
{
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        AnnounceDeletion(child);
    OnDeleteItem(item);
}

void BoxTree::ReportClick(void (BoxTree::*handler)(HTREEITEM, POINT))
{
    POINT cursor{};
    if (const HTREEITEM item = ::GetCursorPos(&cursor) ? HitTest(ScreenToClient(cursor)) : nullptr)
        (this->*handler)(item, cursor);
}

void BoxTree::BeginDrag(HTREEITEM item, POINT point)
{
    m_draggedItem = item;
    m_dragImage.Reset(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_CREATEDRAGIMAGE, 0, item)));
    ::ImageList_BeginDrag(m_dragImage.Get(), 0, 0, 0);
    ::ImageList_DragEnter(*this, point.x, point.y);
    ::SetCapture(*this);
    OnBeginDrag(item);
}

/// Returns the item that was being dragged, if any.
HTREEITEM BoxTree::EndDrag()
{
    if (m_draggedItem)
    {
        ::ImageList_DragLeave(*this);
        ::ImageList_EndDrag();
        ::ReleaseCapture();
        SelectDropTarget(nullptr);
        m_dragImage.Reset();
    }
    return std::exchange(m_draggedItem, nullptr);
}

} // namespace zks
