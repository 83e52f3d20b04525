#include "ui/UfxHelp.h"

#include "base/DynamicLibrary.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "resources/ErrorIds.h"
#include "resources/FrameworkIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxException.h"

#include <htmlhelp.h>

namespace
{

constexpr WORD kHtmlHelpOrdinal = 14;

UINT ToHtmlHelpCommand(UINT command)
{
    switch (command)
    {
    case HELP_CONTEXT:
        return HH_HELP_CONTEXT;
    case HELP_CONTENTS:
    case HELP_FINDER:
        return HH_DISPLAY_TOPIC;
    case HELP_CONTEXTPOPUP:
        return HH_TP_HELP_WM_HELP;
    case HELP_CONTEXTMENU:
        return HH_TP_HELP_CONTEXTMENU;
    default:
        return command;
    }
}

void ShowHelp(HWND window, DWORD_PTR data, UINT command, const CString& helpFile, bool htmlHelp)
{
    const HWND owner = UfxHelpOwner(window);
    if (htmlHelp)
    {
        // The help window may outlive this library, and must not lose its code when the library is unloaded.
        CUfxHelpEngine engine;
        engine.Show(owner, helpFile, command, data);
        engine.KeepLoaded();
        return;
    }

    // WinHelp's pop-up command takes the help id itself instead of the list.
    if (command == HELP_CONTEXTPOPUP)
        data = reinterpret_cast<const DWORD*>(data)[1];
    if (!::WinHelpA(owner, helpFile.c_str(), command, data))
        AfxMessageBox(AfxLoadString(IDS_HELP_FAILED), MB_ICONEXCLAMATION);
}

} // namespace

void CUfxHelpEngine::Show(HWND window, const CString& helpFile, UINT command, DWORD_PTR data)
{
    const UINT htmlCommand = ToHtmlHelpCommand(command);
    CString path = helpFile;
    if (htmlCommand == HH_TP_HELP_WM_HELP || htmlCommand == HH_TP_HELP_CONTEXTMENU)
        path += "::/" + UfxGetAppValues().descriptor.shortName + "\\cshelp.txt";

    if (!m_module)
        m_module = dxs::LoadModule("hhctrl.ocx");
    const auto htmlHelp =
        m_module ? FindExport<decltype(::HtmlHelpA)>(m_module.Get(), MAKEINTRESOURCEA(kHtmlHelpOrdinal)) : nullptr;
    if (!htmlHelp)
    {
        Free();
        UfxThrowException(IDS_ERR_NO_HTML_HELP);
    }

    htmlHelp(window, path.c_str(), htmlCommand, data);
}

HWND UfxHelpOwner(HWND window)
{
    const CWnd* mainWindow = AfxGetMainWnd();
    return !window && mainWindow ? mainWindow->GetSafeHwnd() : window;
}

void UfxAppHelp(HWND window, DWORD_PTR data, UINT command)
{
    const UfxAppValues& values = UfxGetAppValues();
    ShowHelp(window, data, command, values.helpFilePath ? values.helpFilePath() : CString(), values.htmlHelp);
}

void UfxAppHelp(HWND window, DWORD_PTR data, UINT command, const CString& helpFile, bool htmlHelp, UINT extra)
{
    const auto& resolve = UfxGetAppValues().resolveHelpFile;
    ShowHelp(window, data, command, resolve ? resolve(helpFile, htmlHelp, extra) : helpFile, htmlHelp);
}
