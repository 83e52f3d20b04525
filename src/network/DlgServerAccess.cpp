#include "network/DlgServerAccess.h"

#include "resources/NetworkIds.h"

namespace
{

constexpr int kTabStops[] = {105, 155, 200};

} // namespace

CDlgServerAccess::CDlgServerAccess(CPropSheet& sheet) : CSettingsPage(IDD_SERVER_ACCESS, sheet) {}

bool CDlgServerAccess::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_clients.SubclassDlgItem(IDC_CLIENT_LIST, *this);
    m_clients.SetTabStops(kTabStops);
    return false;
}

bool CDlgServerAccess::OnCommand(const Command& command)
{
    if (!m_clients.OnParentCommand(command))
        return CSettingsPage::OnCommand(command);

    if (m_clients.IsModified())
        SetModified();
    return true;
}

void CDlgServerAccess::LoadSettings()
{
    EnableControls(*this, {IDC_CLIENT_LIST, IDC_CLIENT_NAME, IDC_ALLOW_READ, IDC_ALLOW_ACCESS, IDC_ALLOW_CANCEL},
                   IsWritable(zks::setting::kClientAccess));
    m_clients.Load(GetSettings());
}

bool CDlgServerAccess::SaveSettings()
{
    m_clients.Save(GetSettings());
    return true;
}
