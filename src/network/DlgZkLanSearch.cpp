#include "network/DlgZkLanSearch.h"

#include "framework/ScopeExit.h"
#include "framework/WaitCursor.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"

CDlgZkLanSearch::CDlgZkLanSearch(HWND parent) : CDialog(IDD_SERVER_SEARCH, parent) {}

bool CDlgZkLanSearch::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_servers.SubclassDlgItem(IDC_FOUND_LIST, *this);
    EnableControl(IDC_FOUND_SELECT, false);
    ListServers();
    return true;
}

bool CDlgZkLanSearch::OnCommand(const Command& command)
{
    if (command.Is(IDC_FOUND_SCAN))
        OnScan();
    else if (command.Is(IDC_FOUND_SELECT))
        OnSelect();
    else if (command.Is(IDC_FOUND_LIST, LBN_SELCHANGE))
        EnableControl(IDC_FOUND_SELECT, m_servers.GetCurSel() != kNoItem);
    else
        return CDialog::OnCommand(command);
    return true;
}

void CDlgZkLanSearch::OnScan()
{
    // The button is about to be disabled, which would leave the keyboard without a focus.
    GotoDlgCtrl(IDC_FOUND_LIST);
    ThisApp().GetApiInfo().ResetServerList();
    ListServers();
}

void CDlgZkLanSearch::OnSelect()
{
    m_result = m_servers.GetText(m_servers.GetCurSel());
    EndDialog(IDOK);
}

void CDlgZkLanSearch::ListServers()
{
    ThisApp().ReportErrorsOf([this] {
        EnableControl(IDC_FOUND_SCAN, false);
        const ScopeExit enableScan([this] { EnableControl(IDC_FOUND_SCAN, true); });
        const CWaitCursor waitCursor;

        m_servers.ResetContent();
        UpdateWindow();
        ThisApiInfo& api = ThisApp().GetApiInfo();
        for (int index = 0; index < api.GetServerCount(); ++index)
            m_servers.AddString(api.GetServerName(index).value_or(""));
    });
}
