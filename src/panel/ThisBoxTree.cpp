#include "panel/ThisBoxTree.h"

#include "framework/ScopeExit.h"
#include "resources/PanelIds.h"

#include <algorithm>

using zks::NodeType;

namespace
{

/// Posted to the tree itself, so that a scan deletes no node while the tree is still handling the message about it.
/// Registered, so that no base class or control can use the same number.
UINT ScanAskedMessage()
{
    static const UINT message = ::RegisterWindowMessageA("DaxoBoxTreeScanAsked");
    return message;
}

/// The text of a node's popup in IDR_TREE_MENUS; empty for a node that has none.
std::string_view PopupText(NodeType type)
{
    switch (type)
    {
    case NodeType::MyComputer:
        return "MyComputer";
    case NodeType::Network:
        return "Network";
    case NodeType::Port:
        return "Port";
    case NodeType::Computer:
        return "Computer";
    default:
        return {};
    }
}

} // namespace

void CThisBoxTree::Fill(ScanRange range)
{
    if (m_table.IsScanning())
        return;

    if (m_network && (GetSelectedItem() == m_network || IsExpanded(m_network)))
        range = ScanRange::Network;
    if (!IsCurrent())
        Rebuild(range);

    ExpandItem(m_desktop);
    ExpandItem(m_myComputer);
    if (range == ScanRange::Network)
        ExpandItem(m_network);
}

void CThisBoxTree::SelectDesktop()
{
    ExpandItem(m_desktop);
    SelectItem(m_desktop);
}

void CThisBoxTree::SelectShownNode(HTREEITEM item)
{
    const ScopedValue selecting(m_selectingShown, true);
    SelectItem(item);
}

void CThisBoxTree::AskForScan(ScanRange range)
{
    if (m_events.scanAsked)
        m_events.scanAsked(range);
}

std::vector<CThisBox*> CThisBoxTree::GetSelectedBoxes()
{
    std::vector<CThisBox*> boxes;
    const HTREEITEM node = GetSelectedItem();
    if (!node || !IsCurrent())
        return boxes;

    for (CThisBox* box = m_table.FirstBox(); box; box = box->Next())
    {
        if (LiesBelow(*box, node))
            boxes.push_back(box);
    }
    return boxes;
}

CThisSubSystem* CThisBoxTree::GetClickedServer() const
{
    if (!IsCurrent())
        return nullptr;

    for (const auto& subSystem : m_table.GetSubSystems(ScanRange::Local, ScanDisplay::Silent))
    {
        if (!subSystem->IsLocal() && subSystem->GetTreeItem() == m_clicked)
            return subSystem.get();
    }
    return nullptr;
}

LRESULT CThisBoxTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != ScanAskedMessage())
        return BoxTree::WindowProc(message, wParam, lParam);

    AskForScan(ScanRangeOfKeyboard());
    return 0;
}

void CThisBoxTree::OnSelChanged(HTREEITEM item)
{
    // The tree is never current while it is being rebuilt.
    if (!m_events.boxChosen || m_selectingShown || !item || item == m_desktop || !IsCurrent())
        return;

    const auto boxes = m_table.GetBoxList();
    if (boxes.empty())
        return;

    const bool isGroup = item == m_myComputer || item == m_network;
    const auto first = std::ranges::find_if(boxes, [&](const auto& box) { return LiesBelow(*box, item); });
    m_events.boxChosen(isGroup || first == boxes.end() ? nullptr : first->get());
}

void CThisBoxTree::OnRightClick(HTREEITEM item, POINT point)
{
    m_clicked = item;
    SelectItem(item);

    const std::string_view popupText = PopupText(GetNodeType(item));
    if (popupText.empty() || !m_events.menuAsked)
        return;

    const CMenu menus = CMenu::Load(IDR_TREE_MENUS);
    if (auto popup = menus.FindPopup(popupText))
        m_events.menuAsked(*popup, point);
}

void CThisBoxTree::OnDoubleClick(HTREEITEM item, POINT)
{
    if (item == m_network)
        PostMessage(ScanAskedMessage());
}

bool CThisBoxTree::HasChildren(HTREEITEM item) const
{
    return GetNodeType(item) != NodeType::ParallelBox;
}

void CThisBoxTree::Rebuild(ScanRange range)
{
    m_desktop = m_myComputer = m_network = m_clicked = nullptr;
    DeleteAllItems();
    m_table.Refresh(range, ScanDisplay::Progress);

    m_desktop = InsertItem(NodeType::Desktop);
    m_myComputer = InsertItem(NodeType::MyComputer, {}, m_desktop);
    m_network = InsertItem(NodeType::Network, {}, m_desktop);

    // After a server has failed, this opens the local subsystem alone.
    for (const auto& subSystem : m_table.GetSubSystems(ScanRange::Local, ScanDisplay::Progress))
        InsertSubSystem(*subSystem);
    for (CThisBox* box = m_table.FirstBox(); box; box = box->Next())
        InsertBox(*box);
    m_shownGeneration = m_table.GetBoxGeneration();
}

void CThisBoxTree::InsertSubSystem(CThisSubSystem& subSystem)
{
    subSystem.SetTreeItem(subSystem.IsLocal() ? m_myComputer
                                              : InsertItem(NodeType::Computer, subSystem.GetServerName(), m_network));
    for (CThisPort& port : m_table.GetPorts(subSystem))
        port.SetTreeItem(InsertItem(NodeType::Port, port.GetName(), subSystem.GetTreeItem()));
}

void CThisBoxTree::InsertBox(CThisBox& box)
{
    CThisPort& port = box.GetThisPort();
    box.SetTreeItem(InsertItem(zks::BoxNodeType(port.GetNumber()), box.GetSerialText(), port.GetTreeItem()));
}

bool CThisBoxTree::LiesBelow(const CThisBox& box, HTREEITEM node) const
{
    const CThisPort& port = box.GetThisPort();
    const CThisSubSystem& computer = port.GetOwner();
    return node == box.GetTreeItem() || node == port.GetTreeItem() || node == computer.GetTreeItem() ||
           (node == m_network && !computer.IsLocal()) || node == m_desktop;
}

ScanRange ScanRangeOfKeyboard()
{
    return ::GetKeyState(VK_SHIFT) < 0 ? ScanRange::Network : ScanRange::Local;
}
