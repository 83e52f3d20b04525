#include "network/ListBoxServer.h"

#include "framework/ScopeExit.h"
#include "network/FirmUserCode.h"
#include "ui/UfxErrorMessage.h"

#include <algorithm>

CListBoxServer::CListBoxServer(const ListCommandIds& buttons, Lines lines)
    : m_buttons(buttons), m_linesPerEntry(ToUnderlying(lines))
{
}

bool CListBoxServer::OnParentCommand(const Command& command)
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

bool CListBoxServer::CanSave()
{
    const std::optional<RepeatedKey> repeated = m_modified ? FindRepeatedKey() : std::nullopt;
    if (!repeated)
        return true;

    SelectEntry(repeated->index);
    ShowNotice(repeated->message);
    SelectField(GetParent(), repeated->fieldId);
    return false;
}

void CListBoxServer::Save(ThisSettings& settings)
{
    if (!m_modified)
        return;

    Store(settings);
    m_modified = false;
}

void CListBoxServer::UpdateButtons()
{
    // Half-filled fields would disable a button for a moment, and so take the focus from it.
    if (m_fillingFields)
        return;

    const std::optional<ListEntry> entry = TryGetEntry(Errors::Ignore);
    const EntryIndex current = GetCurrentIndex();
    ListButtons buttons = ListButtons::Browse;
    SetFlags(buttons, ListButtons::Add, entry && IsUnique(*entry, std::nullopt));
    SetFlags(buttons, ListButtons::Modify, entry && current && IsUnique(*entry, current));
    SetFlags(buttons, ListButtons::Delete, current && CanDelete(entry.value_or(ListEntry()), *current));
    EnableListButtons(*this, m_buttons, buttons);
}

CString CListBoxServer::ScanPathField(UINT fieldId) const
{
    return ScanField(
        fieldId, [](const CString& text) { return CUfxParse(text).ParseFileSpec(UfxFileSpecFlags::QuotesOff).path; });
}

bool CListBoxServer::HasOtherEntry(EntryIndex skipped, const std::function<bool(const ListEntry&)>& matches) const
{
    for (std::size_t index = 0; index < GetEntryCount(); ++index)
    {
        if (index != skipped && matches(GetEntryAt(index)))
            return true;
    }
    return false;
}

bool CListBoxServer::IsUniqueFirmUserCode(const ListEntry& entry, EntryIndex replaced) const
{
    const auto codeOf = [](const ListEntry& each) {
        return FirmUserCode::ParseStart(each.line1, FirmUserCode::Marker::Allowed);
    };
    const FirmUserCode code = codeOf(entry);
    return !HasOtherEntry(replaced, [&](const ListEntry& other) { return codeOf(other) == code; });
}

CListBoxServer::EntryIndex CListBoxServer::FindRepeatedFirmUserCode() const
{
    std::vector<FirmUserCode> codes;
    for (const ListEntry& entry : GetEntries())
    {
        const FirmUserCode code = FirmUserCode::ParseStart(entry.line1, FirmUserCode::Marker::Allowed);
        if (std::ranges::find(codes, code) != codes.end())
            return codes.size();
        codes.push_back(code);
    }
    return std::nullopt;
}

std::vector<ListEntry> CListBoxServer::GetEntries() const
{
    std::vector<ListEntry> entries;
    for (std::size_t index = 0; index < GetEntryCount(); ++index)
        entries.push_back(GetEntryAt(index));
    return entries;
}

void CListBoxServer::Fill(const std::vector<ListEntry>& entries, const std::vector<UINT>& messages, EntryIndex current)
{
    ResetContent();
    for (const ListEntry& entry : entries)
        InsertEntry(GetEntryCount(), entry);
    SelectEntry(current);
    ShowNotices(messages);
}

void CListBoxServer::Fill(const StoredList& stored, EntryIndex current)
{
    std::vector<ListEntry> entries;
    for (const CString& row : stored.rows)
        entries.push_back({row});
    Fill(entries, stored.messages, current);
    if (stored.error)
        throw dxs::Exception(*stored.error);
}

void CListBoxServer::OnAdd()
{
    const std::optional<ListEntry> entry = TryGetEntry(Errors::Report);
    if (!entry || !IsUnique(*entry, std::nullopt))
        return;

    const std::size_t index = GetEntryCount();
    InsertEntry(index, *entry);
    SelectEntry(index);
    m_modified = true;
}

void CListBoxServer::OnDelete()
{
    const EntryIndex current = GetCurrentIndex();
    if (!current)
        return;

    DeleteEntry(*current);
    SelectEntry(current);
    m_modified = true;
}

void CListBoxServer::OnModify()
{
    const EntryIndex current = GetCurrentIndex();
    if (!current)
        return;
    const std::optional<ListEntry> entry = TryGetEntry(Errors::Report);
    if (!entry || !IsUnique(*entry, current))
        return;

    DeleteEntry(*current);
    InsertEntry(*current, *entry);
    SelectEntry(current);
    m_modified = true;
}

std::optional<ListEntry> CListBoxServer::TryGetEntry(Errors errors) const
{
    try
    {
        return GetEntry();
    }
    catch (const FieldError& error)
    {
        if (errors == Errors::Ignore)
            return std::nullopt;

        if (const UINT* message = std::get_if<UINT>(&error.reason))
            ShowNotice(*message);
        else
            UfxShowException(std::get<CUfxException>(error.reason));
        SelectField(GetParent(), error.fieldId);
        return std::nullopt;
    }
}

std::size_t CListBoxServer::GetEntryCount() const
{
    return static_cast<std::size_t>(GetCount() / m_linesPerEntry);
}

ListEntry CListBoxServer::GetEntryAt(std::size_t index) const
{
    const int line = FirstLineOf(index);
    return {GetText(line), HasTwoLines() ? GetText(line + 1) : CString()};
}

void CListBoxServer::InsertEntry(std::size_t index, const ListEntry& entry)
{
    const int line = InsertString(FirstLineOf(index), entry.line1);
    if (HasTwoLines())
        InsertString(line + 1, entry.line2);
}

void CListBoxServer::DeleteEntry(std::size_t index)
{
    for (int line = 0; line < m_linesPerEntry; ++line)
        DeleteString(FirstLineOf(index));
}

int CListBoxServer::GetCurrentLine() const
{
    if (!HasTwoLines())
        return GetCurSel();
    return GetSelItems().empty() ? kNoItem : GetCaretIndex();
}

CListBoxServer::EntryIndex CListBoxServer::GetCurrentIndex() const
{
    const int line = GetCurrentLine();
    return line == kNoItem ? EntryIndex() : EntryIndex(line / m_linesPerEntry);
}

void CListBoxServer::SelectLine(int line)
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
void CListBoxServer::SelectEntry(EntryIndex index)
{
    const std::size_t count = GetEntryCount();
    SelectLine(index && count > 0 ? FirstLineOf(std::min(*index, count - 1)) : kNoItem);
    ShowCurrentEntry();
}

void CListBoxServer::ShowCurrentEntry()
{
    {
        const ScopedValue filling(m_fillingFields, true);
        const EntryIndex current = GetCurrentIndex();
        ShowEntry(current ? GetEntryAt(*current) : ListEntry());
    }
    UpdateButtons();
}
