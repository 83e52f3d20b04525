#pragma once

#include "framework/Text.h"
#include "framework/UniqueHandle.h"

#include <tuple>

/// The HTML Help engine, loaded at the first request.
class CUfxHelpEngine
{
public:
    /// Carries out a WinHelp command (HELP_CONTEXT, ...) or an HTML Help pop-up command with `helpFile`.
    /// Raises IDS_ERR_NO_HTML_HELP when the engine is not available; the next request tries again.
    void Show(HWND window, const CString& helpFile, UINT command, DWORD_PTR data);

    void Free() { m_module.Reset(); }

    /// Leaves the engine loaded until the process ends, whatever becomes of this object.
    void KeepLoaded() { std::ignore = m_module.Release(); }

private:
    UniqueModule m_module;
};

/// `window`, else the main window, else null.
HWND UfxHelpOwner(HWND window);

/// Shows help from the application's help file, by HTML Help or WinHelp as UfxAppValues says. `command` is a WinHelp
/// command; `data` is a help id or, for a pop-up, the address of a list of control ids and help ids.
void UfxAppHelp(HWND window, DWORD_PTR data, UINT command);

/// The same from another file, whose name UfxAppValues::resolveHelpFile completes with the help of `extra`.
void UfxAppHelp(HWND window, DWORD_PTR data, UINT command, const CString& helpFile, bool htmlHelp, UINT extra);
