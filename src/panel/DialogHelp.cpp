/*
 * Shows a page's help through one engine shared by all pages, and uses a flag to tell whether
 * "What's This?" came from a control's own menu.
 */
#include "panel/DialogHelp.h"

#include "resources/FrameworkIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxHelp.h"
#include "ui/UfxResources.h"

#include <utility>

namespace
{

CUfxHelpEngine g_engine;

} // namespace

DialogHelp::~DialogHelp()
{
    g_engine.Free();
}

void DialogHelp::AddWhatsThis(CMenu& menu, WindowRef control)
{
    Remember(control);
    m_ownMenuShown = true;
    menu.AppendSeparator();
    menu.AppendItem(ID_CONTEXT_HELP, UfxLoadString(IDS_WHATS_THIS));
}

void DialogHelp::OnContextHelp()
{
    ShowWhatsThis(std::exchange(m_ownMenuShown, false) ? HELP_CONTEXTPOPUP : HELP_CONTEXTMENU);
}

void DialogHelp::OnContextMenu(WindowRef window, POINT point)
{
    // The flag is cleared even if the window is another one, so it suppresses at most one menu.
    if (!std::exchange(m_ownMenuShown, false) || !IsRemembered(window))
        CUfxDlgHelp::OnContextMenu(window, point);
}

void DialogHelp::ShowHelp(HWND window, DWORD_PTR data, UINT command)
{
    g_engine.Show(UfxHelpOwner(window), UfxGetAppValues().helpFilePath(), command, data);
}
