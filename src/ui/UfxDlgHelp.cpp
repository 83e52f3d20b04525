#include "ui/UfxDlgHelp.h"

#include "framework/Menu.h"
#include "resources/FrameworkIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxHelp.h"
#include "ui/UfxResources.h"

#include <array>
#include <utility>

namespace
{

DWORD HelpIdOf(UINT id)
{
    return MAKELONG(0, UfxGetAppValues().helpContextBase) | id;
}

} // namespace

std::optional<CUfxDlgHelp::Subject> CUfxDlgHelp::GetHelpId(Subject subject) const
{
    if (subject.helpId != 0 && !IsStaticId(subject.helpId))
        return subject;

    for (WindowRef control = subject.control; control; control = control.GetWindow(GW_HWNDNEXT))
    {
        if (HasId(control))
            return Subject{control, control.GetDlgCtrlID(), HelpIdOf(control.GetDlgCtrlID())};
    }
    return std::nullopt;
}

void CUfxDlgHelp::OnHelp()
{
    ShowHelp(nullptr, HelpIdOf(m_dialogId), HELP_CONTEXT);
}

bool CUfxDlgHelp::OnHelpInfo(const HELPINFO& info)
{
    if (info.iContextType != HELPINFO_WINDOW)
        return true;

    const WindowRef control(static_cast<HWND>(info.hItemHandle));
    return Explain({control, static_cast<UINT>(info.iCtrlId), static_cast<DWORD>(info.dwContextId)}, HELP_CONTEXTPOPUP);
}

void CUfxDlgHelp::OnContextMenu(WindowRef window, POINT point)
{
    const WindowRef control = ControlAt(window, point);
    if (!control.IsWindowVisible())
        return;

    Remember(control);
    if (!UfxGetAppValues().htmlHelp)
    {
        // WinHelp shows the menu itself.
        ShowWhatsThis();
        return;
    }

    CMenu menu = CMenu::CreatePopup();
    menu.AppendItem(ID_CONTEXT_HELP, UfxLoadString(IDS_WHATS_THIS));
    menu.TrackPopupMenu(point, m_owner);
}

void CUfxDlgHelp::ShowWhatsThis(UINT command)
{
    if (const WindowRef control = std::exchange(m_remembered, {}))
        Explain({control, control.GetDlgCtrlID(), ::GetWindowContextHelpId(control)}, command);
}

bool CUfxDlgHelp::HasId(WindowRef control)
{
    return !IsStaticId(control.GetDlgCtrlID());
}

bool CUfxDlgHelp::TakesPrecedence(WindowRef) const
{
    return true;
}

void CUfxDlgHelp::ShowHelp(HWND window, DWORD_PTR data, UINT command)
{
    UfxAppHelp(window, data, command);
}

WindowRef CUfxDlgHelp::ControlAt(WindowRef window, POINT point) const
{
    // Labels, frames and disabled controls leave their clicks to the dialog.
    if (window == m_owner)
        window = WindowRef(::ChildWindowFromPoint(m_owner, m_owner.ScreenToClient(point)));
    if (!window || window == m_owner)
        return {};

    for (WindowRef next = window.GetWindow(GW_HWNDNEXT); next; next = next.GetWindow(GW_HWNDNEXT))
    {
        const RECT bounds = next.GetWindowRect();
        if (next.IsWindowVisible() && ::PtInRect(&bounds, point) && TakesPrecedence(next))
            window = next;
    }
    return window;
}

bool CUfxDlgHelp::Explain(Subject subject, UINT command)
{
    const auto completed = GetHelpId(subject);
    if (!completed)
        return false;

    const std::array<DWORD, 4> ids = {completed->controlId, completed->helpId, 0, 0};
    ShowHelp(completed->control, reinterpret_cast<DWORD_PTR>(ids.data()), command);
    return true;
}
