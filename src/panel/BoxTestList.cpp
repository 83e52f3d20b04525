/*
 * Keeps a list box in step with the boxes under test. Fill gives each box its line number, and the
 * other methods find a box's line by it, so lines must not be added, removed or sorted otherwise
 * until the next Fill.
 */
#include "panel/BoxTestList.h"

#include "framework/ScopeExit.h"

namespace
{

constexpr int kTabStops[] = {68, 108, 152};
constexpr int kComputerColumnPixels = 120;

} // namespace

void CBoxTestList::Fill()
{
    CThisBox* const first = m_table.FirstBoxWithFlags(BoxSelection::Test);

    SetRedraw(false);
    const ScopeExit redraw([this] {
        SetRedraw(true);
        Invalidate();
        UpdateWindow();
    });

    ResetContent();
    int line = 0;
    for (CThisBox* box = first; box; box = box->NextWithFlags(BoxSelection::Test))
    {
        box->BeginTest(line++);
        AddString(box->GetTestListText(*this, kComputerColumnPixels));
    }
    // Noted last, so that an exception while filling does not mark the new generation as shown.
    m_shownGeneration = m_table.GetBoxGeneration();
}

void CBoxTestList::UpdateLine(const CThisBox& box)
{
    const int line = box.GetTestLine();
    // Deleting the line loses its selection, so it is read first.
    const bool selected = GetSel(line);
    DeleteString(line);
    InsertString(line, box.GetTestListText(*this, kComputerColumnPixels));
    // The user may be about to remove just this box.
    if (selected)
        SetSel(line, true);
}

bool CBoxTestList::DeselectChosenLines()
{
    bool changed = false;
    for (CThisBox* box = m_table.FirstBoxWithFlags(BoxSelection::Test); box;
         box = box->NextWithFlags(BoxSelection::Test))
    {
        if (GetSel(box->GetTestLine()))
        {
            box->ChangeSelection(BoxSelection::None, BoxSelection::Test);
            changed = true;
        }
    }
    return changed;
}

void CBoxTestList::OnAttached()
{
    CListBox::OnAttached();
    SetTabStops(kTabStops);
}
