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
    // The start page gets the focus from the sheet, once that has finished setting itself up.
    if (m_sheet.IsWindowVisible())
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

void CPropPage::OnContextMenu(WindowRef window, POINT point)
{
    // The box tree goes on telling its first page about clicks after it has moved to another.
    if (auto* page = dynamic_cast<CPropPage*>(m_sheet.GetActivePage()))
        page->m_help.OnContextMenu(window, point);
}
