#include "ui/ListBoxMovable.h"

bool CListBoxMovable::MoveUp()
{
    return MoveBy(-1);
}

bool CListBoxMovable::MoveDown()
{
    return MoveBy(1);
}

void CListBoxMovable::UpdateMoveButtons(int index)
{
    OnPositionChanged(PossibleMoves(index, GetCount()));
}

void CListBoxMovable::OnSelChanged(int index)
{
    UpdateMoveButtons(index);
}

bool CListBoxMovable::MoveBy(int step)
{
    const int from = GetCurSel();
    const std::optional<CString> text = GetItemText(from);
    if (!text)
        return false;
    const int to = from + step;
    if (to < 0 || to >= GetCount())
        return true;

    const CheckState state = GetItemState(from);
    const LPARAM value = GetItemData(from);
    DeleteString(from);
    InsertItem(to, *text, state);
    SetItemData(to, value);
    SetCurSel(to);
    UpdateMoveButtons(to);
    m_modified = true;
    return true;
}
