#include "panel/PropPage.h"

#include "panel/PropSheet.h"

#include <utility>

CPropPage::CPropPage(UINT dialogId, CPropSheet& sheet)
    : CPropertyPage(dialogId), m_sheet(sheet), m_help(*this, dialogId)
{
}

bool CPropPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return false;

    // No minimize box: Windows would hide the "?" button beside it.
    m_sheet.ModifyStyle(0, WS_SYSMENU | DS_CONTEXTHELP);
    m_sheet.ModifyStyleEx(0, WS_EX_APPWINDOW | WS_EX_CONTEXTHELP);

    OnFirstActivate();
    PlaceAfter(HWND_TOP);
    ShowWindow(SW_SHOW);
    SetFocus();
    return true;
}

bool CPropPage::OnFirstActivate()
{
    return !std::exchange(m_activated, true);
}

void CPropPage::OnSetFocus()
{
    if (m_firstFocus.IsWindowEnabled())
        std::exchange(m_firstFocus, {}).SetFocus();
    else
        CPropertyPage::OnSetFocus();
}

bool CPropPage::OnCommand(const Command& command)
{
    if (command.Is(ID_HELP))
        m_help.OnHelp();
    else if (command.Is(ID_CONTEXT_HELP))
        m_help.OnContextHelp();
    else
        return CPropertyPage::OnCommand(command);
    return true;
}
