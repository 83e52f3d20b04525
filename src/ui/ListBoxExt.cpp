#include "ui/ListBoxExt.h"

#include <algorithm>

void CListBoxExt::SetCommandIds(const ListCommandIds& ids)
{
    m_ids = ids;
    m_modified = false;
}

bool CListBoxExt::HandleCommand(const Command& command)
{
    if (command.id == 0)
        return false;
    if (HandleButton(command.id))
        return true;
    if (command.id != GetDlgCtrlID())
        return false;
    if (command.code == LBN_SELCHANGE || command.code == LBN_SETFOCUS)
        UpdateSelection();
    return true;
}

void CListBoxExt::UpdateSelection()
{
    const int index = GetCurSel();
    OnSelText(GetText(index));
    UpdatePosition(index);
}

void CListBoxExt::OnAdd()
{
    const dxs::StringBase text = EditText();
    if (!text.empty())
        SelectAfterEdit(AddString(text));
}

bool CListBoxExt::OnDelete()
{
    const int index = GetCurSel();
    DeleteString(index);
    SelectAfterEdit(std::min(index, GetCount() - 1));
    return true;
}

void CListBoxExt::OnModify()
{
    const dxs::StringBase text = EditText();
    if (text.empty())
        return;
    const int index = GetCurSel();
    DeleteString(index);
    InsertString(index, text);
    SelectAfterEdit(index);
}

bool CListBoxExt::OnMoveUp()
{
    const int index = GetCurSel();
    if (index == kNoItem)
        return false;
    if (index > 0)
        MoveItem(index, index - 1);
    UpdatePosition(index - 1);
    m_modified = true;
    return true;
}

bool CListBoxExt::OnMoveDown()
{
    const int index = GetCurSel();
    if (index == kNoItem)
        return false;
    if (index < GetCount() - 1)
    {
        MoveItem(index, index + 1);
        UpdatePosition(index + 1);
    }
    m_modified = true;
    return true;
}

void CListBoxExt::UpdatePosition(int index)
{
    ListButtons buttons = ListButtons::Add | ListButtons::Browse;
    if (index != kNoItem)
        buttons |= ListButtons::Delete | ListButtons::Modify | ListButtons::Spare | PossibleMoves(index, GetCount());
    OnPositionChanged(buttons);
}

bool CListBoxExt::HandleButton(UINT id)
{
    if (id == m_ids.moveUp)
        OnMoveUp();
    else if (id == m_ids.moveDown)
        OnMoveDown();
    else if (id == m_ids.add)
        OnAdd();
    else if (id == m_ids.remove)
        OnDelete();
    else if (id == m_ids.modify)
        OnModify();
    else if (id == m_ids.browse)
        OnBrowse();
    else
        return false;
    return true;
}

void CListBoxExt::MoveItem(int from, int to)
{
    const CString text = GetText(from);
    DeleteString(from);
    SetCurSel(InsertString(to, text));
}

void CListBoxExt::SelectAfterEdit(int index)
{
    SetCurSel(index);
    m_modified = true;
    UpdateSelection();
}
