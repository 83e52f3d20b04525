#pragma once

#include "keyaccess/BoxTree.h"
#include "panel/ThisBoxTable.h"

#include <vector>

/// The box table as a tree of computers, ports and boxes below "Desktop", "My Computer" and "Network".
///
/// The table's objects know their nodes, not the reverse, so a tree that is out of date points at nothing deleted.
class CThisBoxTree : public zks::BoxTree
{
public:
    explicit CThisBoxTree(ThisBoxTable& table) : m_table(table) {}

    /// Rebuilds the nodes, after a scan if need be, unless they are current. The network is also included while the
    /// user has its node selected or open.
    void Fill(ScanRange range);

    /// While this is on, the tree's parent is the Contents page, which shows the box that the user selects.
    void SetSelectionHandling(bool on) { m_selectionHandling = on; }

    void SelectDesktop();

    /// The real boxes at and below the selected node.
    std::vector<CThisBox*> GetSelectedBoxes();

    /// The server whose node was last right-clicked; null for any other node. That need not be the selected node,
    /// because the Contents page moves the selection on to the server's first box.
    CThisSubSystem* GetClickedServer() const;

protected:
    void OnSelChanged(HTREEITEM item) override;
    void OnRightClick(HTREEITEM item, POINT point) override;
    void OnDoubleClick(HTREEITEM item, POINT point) override;
    bool HasChildren(HTREEITEM item) const override;

private:
    bool IsCurrent() const { return m_shownGeneration == m_table.GetBoxGeneration(); }
    void Rebuild(ScanRange range);
    void InsertSubSystem(CThisSubSystem& subSystem);
    void InsertBox(CThisBox& box);

    /// Whether a box or placeholder lies at or below `node`.
    bool LiesBelow(const CThisBox& box, HTREEITEM node) const;

    ThisBoxTable& m_table;
    ThisBoxTable::Generation m_shownGeneration = 0;
    bool m_selectionHandling = false;
    HTREEITEM m_desktop = nullptr;
    HTREEITEM m_myComputer = nullptr;
    HTREEITEM m_network = nullptr;
    HTREEITEM m_clicked = nullptr;
};

/// The range of a scan that a button starts: with Shift held down, the network too.
ScanRange ScanRangeOfKeyboard();
