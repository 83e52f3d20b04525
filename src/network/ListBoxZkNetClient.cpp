#include "network/ListBoxZkNetClient.h"

#include "keyaccess/Setting.h"
#include "network/PageControls.h"
#include "resources/NetworkIds.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr ListCommandIds kButtons{.add = IDC_APPLICATION_ADD,
                                  .remove = IDC_APPLICATION_DELETE,
                                  .modify = IDC_APPLICATION_MODIFY,
                                  .browse = IDC_APPLICATION_BROWSE};

} // namespace

CListBoxZkNetClient::CListBoxZkNetClient(ThisSettings& settings) : m_settings(settings)
{
    CListBoxExt::SetCommandIds(kButtons);
}

bool CListBoxZkNetClient::Load()
{
    m_stored = LoadApplicationFiles(m_settings);
    const SettingsSection section = m_settings.Select(zks::setting::kServerFiles, SettingsScope::User);
    m_unreadNames = FindUnknownEntries(section, StoredAs::Values, m_stored.names);
    EnableControls(GetParent(), {IDC_ZKNET_LIST, IDC_APPLICATION_NAME, IDC_APPLICATION_FILE}, section->IsWritable());
    m_files = m_stored.rows;
    Rows rows;
    std::ranges::transform(m_files, std::back_inserter(rows), &NamedText::ToRow);
    SetRows(*this, rows);
    UpdateSelection();
    ShowNotices(m_stored.messages);
    return true;
}

bool CListBoxZkNetClient::Save()
{
    if (m_files != m_stored.rows)
    {
        SaveApplicationFiles(m_settings, m_stored.names, m_files);
        m_stored.rows = m_files;
    }
    SetModified(false);
    return true;
}

void CListBoxZkNetClient::CheckSave() const
{
    if (m_files != m_stored.rows)
        CheckApplicationFiles(m_settings, m_stored.names, m_files);
}

void CListBoxZkNetClient::OnAdd()
{
    if (const std::optional<NamedText> file = ReadFields(); file && IsNameFree(*file, std::nullopt))
    {
        m_files.push_back(*file);
        SelectEdited(AddString(file->ToRow()));
    }
}

bool CListBoxZkNetClient::OnDelete()
{
    if (const auto current = GetCurrentIndex())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(*current));
    return CListBoxExt::OnDelete();
}

// Without a selection the entry is appended, and none is selected.
void CListBoxZkNetClient::OnModify()
{
    const std::optional<NamedText> file = ReadFields();
    const auto current = GetCurrentIndex();
    if (!file || !IsNameFree(*file, current))
        return;

    if (!current)
    {
        m_files.push_back(*file);
        AddString(file->ToRow());
        return SelectEdited(kNoItem);
    }

    m_files[*current] = *file;
    const int index = GetCurSel();
    DeleteString(index);
    SelectEdited(InsertString(index, file->ToRow()));
}

bool CListBoxZkNetClient::OnBrowse()
{
    const std::optional<CString> path = BrowseForZkNetFile();
    if (!path)
        return false;

    GetParent().SetDlgItemText(IDC_APPLICATION_FILE, *path);
    SetModified(true);
    return true;
}

void CListBoxZkNetClient::OnPositionChanged(ListButtons buttons)
{
    EnableListButtons(*this, kButtons, buttons);
}

void CListBoxZkNetClient::OnSelText(const dxs::StringBase& /*text*/)
{
    const auto current = GetCurrentIndex();
    const NamedText file = current ? m_files[*current] : NamedText();
    GetParent().SetDlgItemText(IDC_APPLICATION_NAME, file.name);
    GetParent().SetDlgItemText(IDC_APPLICATION_FILE, file.text);
}

std::optional<NamedText> CListBoxZkNetClient::ReadFields() const
{
    if (!IsFilled(IDC_APPLICATION_NAME, IDS_BAD_APPLICATION) || !IsFilled(IDC_APPLICATION_FILE, IDS_BAD_ZKNET_PATH))
        return std::nullopt;

    const WindowRef page = GetParent();
    return NamedText{page.GetDlgItemText(IDC_APPLICATION_NAME), page.GetDlgItemText(IDC_APPLICATION_FILE)};
}

std::optional<std::size_t> CListBoxZkNetClient::GetCurrentIndex() const
{
    // A line that another program has added shows no entry.
    const int index = GetCurSel();
    if (index == kNoItem || static_cast<std::size_t>(index) >= m_files.size())
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

void CListBoxZkNetClient::SelectEdited(int index)
{
    SetCurSel(index);
    SetModified(true);
    UpdateSelection();
}

bool CListBoxZkNetClient::IsNameFree(const NamedText& file, std::optional<std::size_t> replaced) const
{
    if (!HasOtherName(m_files, file.name, replaced) && !HoldsName(m_unreadNames, file.name))
        return true;

    ShowNotice(IDS_BAD_APPLICATION);
    SelectField(GetParent(), IDC_APPLICATION_NAME);
    return false;
}

bool CListBoxZkNetClient::IsFilled(UINT fieldId, UINT message) const
{
    if (!GetParent().GetDlgItemText(fieldId).empty())
        return true;

    ShowNotice(message);
    SelectField(GetParent(), fieldId);
    return false;
}
