#include "network/ListBoxServer.h"

#include "framework/ScopeExit.h"
#include "ui/UfxErrorMessage.h"
#include "ui/UfxParse.h"

#include <algorithm>

CListBoxServerBase::CListBoxServerBase(const ListCommandIds& buttons, Lines lines)
    : m_buttons(buttons), m_linesPerEntry(ToUnderlying(lines))
{
}

bool CListBoxServerBase::OnParentCommand(const Command& command)
{
    if (command.id == GetDlgCtrlID())
    {
        if (command.code == LBN_SELCHANGE || command.code == LBN_SETFOCUS)
        {
            // A click has selected, or deselected, one line only.
            SelectLine(GetCurrentLine());
            ShowCurrentEntry();
        }
        return true;
    }

    if (command.code == EN_UPDATE)
        UpdateButtons();

    if (command.Is(m_buttons.add))
        OnAdd();
    else if (command.Is(m_buttons.remove))
        OnDelete();
    else if (command.Is(m_buttons.modify))
        OnModify();
    else if (command.Is(m_buttons.browse))
        Browse();
    else
        return false;
    return true;
}

bool CListBoxServerBase::ReportRepeatedKey(const std::function<void()>& reveal)
{
    // A list that is saved as it was loaded is not the user's to mend.
    const std::optional<RepeatedKey> repeated = m_edited ? FindRepeatedKey() : std::nullopt;
    if (!repeated)
        return false;

    if (reveal)
        reveal();
    SelectEntry(repeated->index);
    ShowNotice(repeated->message);
    SelectField(GetParent(), repeated->fieldId);
    return true;
}

void CListBoxServerBase::Save(ThisSettings& settings)
{
    if (IsToBeStored())
        Store(settings);
    m_edited = false;
    m_corrected = false;
}

void CListBoxServerBase::CheckSave(ThisSettings& settings) const
{
    if (IsToBeStored())
        CheckStore(settings);
}

void CListBoxServerBase::UpdateButtons()
{
    // Half-filled fields would disable a button for a moment, and so take the focus from it.
    if (m_fillingFields)
        return;

    EnableListButtons(*this, m_buttons, GetEdits(GetCurrentIndex()));
}

CString CListBoxServerBase::ScanPathField(UINT fieldId) const
{
    return ScanField(
        fieldId, [](const CString& text) { return CUfxParse(text).ParseFileSpec(UfxFileSpecFlags::QuotesOff).path; });
}

void CListBoxServerBase::ReportFieldError(const FieldError& error) const
{
    if (const UINT* message = std::get_if<UINT>(&error.reason))
        ShowNotice(*message);
    else
        UfxShowException(std::get<CUfxException>(error.reason));
    SelectField(GetParent(), error.fieldId);
}

void CListBoxServerBase::InsertLines(std::size_t index, const ListEntry& lines)
{
    const int line = InsertString(FirstLineOf(index), lines.line1);
    if (HasTwoLines())
        InsertString(line + 1, lines.line2);
}

void CListBoxServerBase::DeleteLines(std::size_t index)
{
    for (int line = 0; line < m_linesPerEntry; ++line)
        DeleteString(FirstLineOf(index));
}

int CListBoxServerBase::GetCurrentLine() const
{
    if (!HasTwoLines())
        return GetCurSel();
    return GetSelItems().empty() ? kNoItem : GetCaretIndex();
}

CListBoxServerBase::EntryIndex CListBoxServerBase::GetCurrentIndex() const
{
    const int line = GetCurrentLine();
    if (line == kNoItem)
        return std::nullopt;
    // A line that another program has added shows no entry.
    const auto index = static_cast<std::size_t>(line / m_linesPerEntry);
    return index < GetEntryCount() ? EntryIndex(index) : std::nullopt;
}

void CListBoxServerBase::SelectLine(int line)
{
    if (!HasTwoLines())
        return SetCurSel(line);

    SetSel(kNoItem, false);
    if (line == kNoItem)
        return;
    // The caret ends on the line that is selected last.
    SetSel(line % m_linesPerEntry == 0 ? line + 1 : line - 1, true);
    SetSel(line, true);
}

// An index beyond the end stands for the last entry.
void CListBoxServerBase::SelectEntry(EntryIndex index)
{
    const std::size_t count = GetEntryCount();
    SelectLine(index && count > 0 ? FirstLineOf(std::min(*index, count - 1)) : kNoItem);
    ShowCurrentEntry();
}

void CListBoxServerBase::ShowCurrentEntry()
{
    {
        const ScopedValue filling(m_fillingFields, true);
        ShowEntryAt(GetCurrentIndex());
    }
    UpdateButtons();
}
