#include "network/ListBoxZkNetServer.h"

#include "network/ServedFile.h"
#include "resources/NetworkIds.h"

#include <algorithm>
#include <array>
#include <iterator>

CListBoxZkNetServer::CListBoxZkNetServer()
    : CListBoxServer(
          {.add = IDC_LIST_ADD, .remove = IDC_LIST_DELETE, .modify = IDC_LIST_MODIFY, .browse = IDC_SERVED_BROWSE},
          Lines::Two)
{
}

void CListBoxZkNetServer::Load(ThisSettings& settings)
{
    const auto [files, messages] = LoadServedFiles(settings);
    std::vector<ListEntry> entries;
    std::ranges::transform(files, std::back_inserter(entries), &ServedFile::ToEntry);
    Fill(entries, messages);
}

ListEntry CListBoxZkNetServer::GetEntry() const
{
    const auto parseCode = [](const CString& text) { return FirmUserCode::Parse(text, FirmUserCode::Marker::Refused); };
    const auto parseSelection = [](const CString& text) { return CUfxParse(text).ParseNumber(UfxNumber::SkipBlanks); };

    ServedFile file;
    file.code = ScanField(IDC_SERVED_CODE, parseCode);
    file.path = ScanPathField(IDC_SERVED_FILE);
    file.timing.refreshTime = ScanField(IDC_SERVED_REFRESH_TIME, ZkNetTiming::ParseRefreshTime);
    file.timing.timeout = ScanField(IDC_SERVED_TIMEOUT, ZkNetTiming::ParseTimeout);
    if (const auto fault = file.timing.FindFault())
        throw FieldError{IDC_SERVED_TIMEOUT, fault->message};
    file.selection = ScanField(IDC_SERVED_SELECTION, parseSelection, IDS_BAD_SELECTION);
    return file.ToEntry();
}

void CListBoxZkNetServer::ShowEntry(const ListEntry& entry) const
{
    constexpr std::array<UINT, 3> kNumberFields{IDC_SERVED_REFRESH_TIME, IDC_SERVED_TIMEOUT, IDC_SERVED_SELECTION};

    const WindowRef page = GetParent();
    const auto [code, path] = NamedText::FromRow(entry.line1);
    page.SetDlgItemText(IDC_SERVED_CODE, code);
    page.SetDlgItemText(IDC_SERVED_FILE, path);

    auto numbers = Split(Trim(entry.line2), kColumnSeparator);
    numbers.resize(kNumberFields.size());
    for (std::size_t column = 0; column < numbers.size(); ++column)
        page.SetDlgItemText(kNumberFields[column], CString(numbers[column]));
}

bool CListBoxZkNetServer::IsUnique(const ListEntry& entry, EntryIndex replaced) const
{
    return IsUniqueFirmUserCode(entry, replaced);
}

std::optional<CListBoxServer::RepeatedKey> CListBoxZkNetServer::FindRepeatedKey() const
{
    if (const EntryIndex repeated = FindRepeatedFirmUserCode())
        return RepeatedKey{*repeated, IDC_SERVED_CODE, IDS_BAD_FIRM_USER_CODE};
    return std::nullopt;
}

void CListBoxZkNetServer::Browse()
{
    if (const auto path = BrowseForZkNetFile(kBrowseFlags))
        GetParent().SetDlgItemText(IDC_SERVED_FILE, *path);
}

void CListBoxZkNetServer::Store(ThisSettings& settings) const
{
    std::vector<ServedFile> files;
    std::ranges::transform(GetEntries(), std::back_inserter(files), ServedFile::FromEntry);
    SaveServedFiles(settings, files);
}
