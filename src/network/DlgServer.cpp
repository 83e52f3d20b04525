#include "network/DlgServer.h"

#include "keyaccess/Setting.h"
#include "resources/NetworkIds.h"

namespace
{

constexpr int kTabStops[] = {58, 114, 178};

} // namespace

CDlgServer::CDlgServer(CPropSheet& sheet) : CSettingsPage(IDD_ZKNET_SERVER, sheet) {}

bool CDlgServer::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_files.SubclassDlgItem(IDC_ZKNET_LIST, *this);
    m_files.SetTabStops(kTabStops);
    return false;
}

bool CDlgServer::OnCommand(const Command& command)
{
    if (m_files.OnParentCommand(command))
    {
        if (m_files.IsModified())
            SetModified();
    }
    else if (command.Is(IDC_ZKNET_ACTIVE))
    {
        SetModified();
        UpdateControls();
    }
    else
    {
        return CSettingsPage::OnCommand(command);
    }
    return true;
}

void CDlgServer::LoadSettings()
{
    const zks::Setting& active = zks::setting::kZkNet;
    const SettingsSection server = GetSettings().Select(active);
    CheckDlgButton(IDC_ZKNET_ACTIVE, zks::ReadNumber(server, active) != 0);
    EnableControl(IDC_ZKNET_ACTIVE, server->IsWritable());
    UpdateControls();
    m_files.Load(GetSettings());
}

bool CDlgServer::SaveSettings()
{
    // The files are the user's to mend even while the server is to be inactive.
    if (m_files.ReportRepeatedKey([this] { EnableFileControls(IsWritable(zks::setting::kServerFile)); }))
        return false;

    m_files.Save(GetSettings());
    const zks::Setting& active = zks::setting::kZkNet;
    zks::WriteNumber(GetSettings().Select(active), active, IsDlgButtonChecked(IDC_ZKNET_ACTIVE));
    // A refusal may have opened the files of an inactive server to the user.
    UpdateControls();
    return true;
}

void CDlgServer::UpdateControls()
{
    EnableFileControls(IsDlgButtonChecked(IDC_ZKNET_ACTIVE) && IsWritable(zks::setting::kServerFile));
}

void CDlgServer::EnableFileControls(bool enable)
{
    EnableControls(*this,
                   {IDC_ZKNET_LIST, IDC_SERVED_CODE, IDC_SERVED_FILE, IDC_SERVED_REFRESH_TIME, IDC_SERVED_TIMEOUT,
                    IDC_SERVED_SELECTION},
                   enable);
    m_files.UpdateButtons();
}
