#include "network/ListBoxZkNetServer.h"

#include "keyaccess/Setting.h"
#include "resources/NetworkIds.h"

CListBoxZkNetServer::CListBoxZkNetServer()
    : CListBoxServer(
          {.add = IDC_LIST_ADD, .remove = IDC_LIST_DELETE, .modify = IDC_LIST_MODIFY, .browse = IDC_SERVED_BROWSE},
          Lines::Two)
{
}

void CListBoxZkNetServer::Load(ThisSettings& settings)
{
    m_loaded = LoadServedFiles(settings);
    m_storedNames = m_loaded.names;
    m_unreadNames = FindUnknownEntries(settings.Select(zks::setting::kServerFile), StoredAs::Sections, m_storedNames);
    Fill(m_loaded.files, m_loaded.messages);
    if (m_loaded.isCorrected)
        SetCorrected();
}

ServedFile CListBoxZkNetServer::GetEntry() const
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
    return file;
}

void CListBoxZkNetServer::ShowEntry(const ServedFile* file) const
{
    const auto number = [](std::optional<std::uint32_t> value) {
        return value ? CString(std::to_string(*value)) : CString();
    };

    const WindowRef page = GetParent();
    page.SetDlgItemText(IDC_SERVED_CODE, file ? file->code.ToText() : CString());
    page.SetDlgItemText(IDC_SERVED_FILE, file ? file->path : CString());
    page.SetDlgItemText(IDC_SERVED_REFRESH_TIME, number(file ? std::optional(file->timing.refreshTime) : std::nullopt));
    page.SetDlgItemText(IDC_SERVED_TIMEOUT, number(file ? file->timing.timeout : std::nullopt));
    page.SetDlgItemText(IDC_SERVED_SELECTION, number(file ? std::optional(file->selection) : std::nullopt));
}

bool CListBoxZkNetServer::IsUnique(const ServedFile& file, EntryIndex replaced) const
{
    return !HasOtherEntry(replaced, [&](const ServedFile& other) { return other.code == file.code; });
}

// The registry takes a name for one that differs only in case, and a code read as hexadecimal is written in decimal.
std::optional<CListBoxServerBase::RepeatedKey> CListBoxZkNetServer::FindRepeatedKey() const
{
    if (const auto unstorable = FindUnstorableFile(GetEntries(), m_loaded, m_unreadNames))
        return RepeatedKey{*unstorable, IDC_SERVED_CODE, IDS_BAD_FIRM_USER_CODE};
    return std::nullopt;
}

void CListBoxZkNetServer::Browse()
{
    if (const auto path = BrowseForZkNetFile(kBrowseFlags))
        GetParent().SetDlgItemText(IDC_SERVED_FILE, *path);
}

void CListBoxZkNetServer::Store(ThisSettings& settings)
{
    SaveServedFiles(settings, m_storedNames, GetEntries(), m_loaded);
}
