#include "panel/DlgServerProps.h"

#include "base/VersionBanner.h"
#include "keyaccess/CallZkModule.h"
#include "resources/PanelIds.h"

namespace
{

// Servers have reported their own version since this one.
constexpr char kOldServerVersion[] = "< 2.5.2";

CString VersionLine(const zks::api::VersionRecord& version)
{
    return dxs::VersionBanner(version.major, version.minor, 0, version.level).GetText();
}

} // namespace

CDlgServerProps::CDlgServerProps(CThisSubSystem& server, HWND parent)
    : CUfxDialog(IDD_SERVER_PROPERTIES, parent), m_server(server)
{
}

bool CDlgServerProps::OnInitDialog()
{
    CUfxDialog::OnInitDialog();
    SetDlgItemText(IDC_SERVER_NAME, m_server.GetDisplayName());
    SetDlgItemText(IDC_SERVER_ADDRESS, m_server.GetServerAddress());
    SetDlgItemText(IDC_SERVER_DRIVER_VERSION, zks::FormatVersion(m_server.GetVersion()));

    zks::api::SystemVersionRecord versions;
    if (ZkbQueryInfo2(m_server.GetHandle(), zks::api::InfoQuery::ServerVersion, &versions, sizeof(versions)))
    {
        SetDlgItemText(IDC_SERVER_DRIVER_VERSION, VersionLine(versions.driver));
        SetDlgItemText(IDC_SERVER_VERSION,
                       versions.server.major == 0 ? kOldServerVersion : VersionLine(versions.server));
    }
    GetDlgItem(IDOK).SetFocus();
    return false;
}
