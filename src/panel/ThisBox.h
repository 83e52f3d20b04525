#pragma once

#include "framework/Flags.h"
#include "keyaccess/Box.h"
#include "panel/ThisSubSystem.h"

#include <memory>
#include <vector>

/// What a box has been chosen for.
enum class BoxSelection : unsigned
{
    None = 0,
    Test = 0x1,
    All = 0x7,
};
DECLARE_FLAGS(BoxSelection);

/// A box that the scan has found, or the placeholder of a port without boxes. Navigation passes over placeholders and
/// answers null at either end.
class CThisBox : public zks::ExtendedBox
{
public:
    using List = std::vector<std::unique_ptr<CThisBox>>;

    /// A box that is to be the next entry of `list`. A real one starts out chosen for everything.
    CThisBox(const List& list, CThisPort& port, int index);

    CThisPort& GetThisPort() const { return m_thisPort; }

    CThisBox* Prev() const;
    CThisBox* Next() const;
    CThisBox* NextWithFlags(BoxSelection mask) const;

    bool IsSelected(BoxSelection mask) const { return HasAny(m_selection, mask); }
    void ChangeSelection(BoxSelection set, BoxSelection clear) { m_selection = (m_selection | set) & ~clear; }

    /// The box's own node, or for a placeholder its port's.
    HTREEITEM GetTreeItem() const { return m_treeItem ? m_treeItem : m_thisPort.GetTreeItem(); }
    void SetTreeItem(HTREEITEM item) { m_treeItem = item; }

    /// Puts the box in a line of the Test page's list, with no errors so far.
    void BeginTest(int line);
    int GetTestLine() const { return m_testLine; }
    void CountError() { ++m_errorCount; }

    /// Kind and serial number, or dashes for a box that has none.
    CString GetSerialText() const;

    /// Computer, port and serial number, separated by tabs. With a window to measure in, the computer's name is cut to
    /// `maxWidth` pixels.
    CString GetListText(HWND window, int maxWidth) const;

    /// The same with the error count as a fourth column.
    CString GetTestListText(HWND window, int maxWidth) const;

private:
    const List& m_list;
    std::size_t m_position;
    CThisPort& m_thisPort;
    BoxSelection m_selection;
    HTREEITEM m_treeItem = nullptr;
    int m_testLine = 0;
    unsigned m_errorCount = 0;
};
