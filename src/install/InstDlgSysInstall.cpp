#include "install/InstDlgSysInstall.h"

#include "resources/InstallIds.h"

CInstDlgSysInstall::CInstDlgSysInstall() : CUfxDialog(IDD_START_MODE) {}

bool CInstDlgSysInstall::OnInitDialog()
{
    CUfxDialog::OnInitDialog();
    CheckDlgButton(IDC_START_SYSTEM, true);
    // Left to the system, the focus would go to the first radio button and choose it.
    GetDlgItem(IDC_START_SYSTEM).SetFocus();
    return false;
}

void CInstDlgSysInstall::OnOK()
{
    m_startType = IsDlgButtonChecked(IDC_START_ON_DEMAND) ? UfxServiceFlags::StartOnDemand
                  : IsDlgButtonChecked(IDC_START_SYSTEM)  ? UfxServiceFlags::StartSystem
                                                          : UfxServiceFlags::StartBoot;
    CUfxDialog::OnOK();
}
