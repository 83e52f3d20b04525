#include "network/ListBoxZkNetClient.h"

#include "network/PageControls.h"
#include "resources/NetworkIds.h"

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
    EnableControls(GetParent(), {IDC_ZKNET_LIST, IDC_APPLICATION_NAME, IDC_APPLICATION_FILE},
                   m_settings.Select(SettingsCategory::ZkNetAccess, SettingsScope::User).IsWritable());
    SetRows(*this, m_stored.rows);
    UpdateSelection();
    ShowNotices(m_stored.messages);
    return true;
}

bool CListBoxZkNetClient::Save()
{
    m_stored.Adopt(GetRows(*this));
    if (!m_stored.error)
        SaveApplicationFiles(m_settings, m_stored.rows);
    SetModified(false);
    return true;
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

dxs::StringBase CListBoxZkNetClient::EditText()
{
    if (!IsFilled(IDC_APPLICATION_NAME, IDS_BAD_APPLICATION) || !IsFilled(IDC_APPLICATION_FILE, IDS_BAD_ZKNET_PATH))
        return {};

    const WindowRef page = GetParent();
    return NamedText{page.GetDlgItemText(IDC_APPLICATION_NAME), page.GetDlgItemText(IDC_APPLICATION_FILE)}.ToRow();
}

void CListBoxZkNetClient::OnSelText(const dxs::StringBase& row)
{
    const auto [application, path] = NamedText::FromRow(row);
    GetParent().SetDlgItemText(IDC_APPLICATION_NAME, application);
    GetParent().SetDlgItemText(IDC_APPLICATION_FILE, path);
}

bool CListBoxZkNetClient::IsFilled(UINT fieldId, UINT message) const
{
    if (!GetParent().GetDlgItemText(fieldId).empty())
        return true;

    ShowNotice(message);
    SelectField(GetParent(), fieldId);
    return false;
}
