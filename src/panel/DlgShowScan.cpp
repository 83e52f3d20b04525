#include "panel/DlgShowScan.h"

#include "resources/PanelIds.h"

CDlgShowScan::Use::Use(CDlgShowScan& dialog, bool wanted) : m_dialog(wanted ? &dialog : nullptr)
{
    if (!wanted)
        return;

    if (dialog.m_users == 0)
    {
        dialog.Create();
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    ++dialog.m_users;
}

CDlgShowScan::Use::~Use()
{
    if (m_dialog && --m_dialog->m_users == 0)
        m_dialog->DestroyWindow();
}

CDlgShowScan::CDlgShowScan() : CDialog(IDD_SCAN) {}

void CDlgShowScan::ShowProgress(const CThisSubSystem* subSystem, CThisPort* port, std::optional<int> boxIndex) const
{
    if (m_users == 0)
        return;

    constexpr char kNotYet[] = "...";
    SetDlgItemText(IDC_SCAN_PROGRESS, subSystem
                                          ? dxs::StringOld::FromId(IDS_SCAN_PROGRESS, subSystem->GetDisplayName(),
                                                                   port ? port->GetName().c_str() : kNotYet,
                                                                   boxIndex ? std::to_string(*boxIndex + 1) : kNotYet)
                                          : dxs::StringBase::FromId(IDS_SCAN_NETWORK));
}
