#include "ui/UfxDialog.h"

bool CUfxDialog::OnCommand(const Command& command)
{
    if (command.Is(ID_HELP))
        m_help.OnHelp();
    else if (command.Is(ID_CONTEXT_HELP))
        m_help.ShowWhatsThis();
    else
        return CDialog::OnCommand(command);
    return true;
}

CUfxMonitorDialog::CUfxMonitorDialog(UINT templateId, HWND parent) : CUfxDialog(templateId, parent)
{
    Create();
}

void CUfxMonitorDialog::Show() const
{
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
}
