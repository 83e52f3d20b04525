#pragma once

#include "framework/Menu.h"
#include "keyaccess/BoxTree.h"
#include "panel/ThisBoxTable.h"

#include <functional>
#include <utility>
#include <vector>

/// The box table as a tree of computers, ports and boxes below "Desktop", "My Computer" and "Network".
///
/// The table's objects know their nodes, not the reverse, so a tree that is out of date points at nothing deleted.
///
/// The page that hosts the tree hears of the user's wishes through its events; the tree knows nothing of the page.
class CThisBoxTree : public zks::BoxTree
{
public:
    /// What the user has asked of the tree. An event that is not set is not raised.
    struct Events
    {
        /// A node has been selected: the first box or placeholder at or below it, or null for a group.
        std::function<void(CThisBox* box)> boxChosen;
        /// A scan, once the message that asked for it has ended.
        std::function<void(ScanRange range)> scanAsked;
        /// The popup menu of a node that the user has right-clicked, to be shown at a point of the screen.
        std::function<void(CMenu& popup, POINT point)> menuAsked;
    };

    explicit CThisBoxTree(ThisBoxTable& table) : m_table(table) {}

    /// Rebuilds the nodes, after a scan if need be, unless they are current. The network is also included while the
    /// user has its node selected or open.
    void Fill(ScanRange range);

    /// Replaces those of the page that hosted the tree before.
    void SetEvents(Events events) { m_events = std::move(events); }

    void SelectDesktop();

    /// Selects a node for a box that the page shows already, so boxChosen is not raised.
    void SelectShownNode(HTREEITEM item);

    /// Raises scanAsked now.
    void AskForScan(ScanRange range);

    /// The real boxes at and below the selected node.
    std::vector<CThisBox*> GetSelectedBoxes();

    /// The server whose node was last right-clicked; null for any other node. That need not be the selected node,
    /// because the Contents page moves the selection on to the server's first box.
    CThisSubSystem* GetClickedServer() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSelChanged(HTREEITEM item) override;
    void OnRightClick(HTREEITEM item, POINT point) override;
    void OnDoubleClick(HTREEITEM item, POINT point) override;
    bool HasChildren(HTREEITEM item) const override;

private:
    // Selecting from outside goes through SelectDesktop and SelectShownNode, which raise nothing.
    using BoxTree::SelectItem;

    bool IsCurrent() const { return m_shownGeneration == m_table.GetBoxGeneration(); }
    void Rebuild(ScanRange range);
    void InsertSubSystem(CThisSubSystem& subSystem);
    void InsertBox(CThisBox& box);

    /// Whether a box or placeholder lies at or below `node`.
    bool LiesBelow(const CThisBox& box, HTREEITEM node) const;

    ThisBoxTable& m_table;
    ThisBoxTable::Generation m_shownGeneration = 0;
    Events m_events;
    bool m_selectingShown = false;
    HTREEITEM m_desktop = nullptr;
    HTREEITEM m_myComputer = nullptr;
    HTREEITEM m_network = nullptr;
    HTREEITEM m_clicked = nullptr;
};

/// The range of a scan that a button starts: with Shift held down, the network too.
ScanRange ScanRangeOfKeyboard();
