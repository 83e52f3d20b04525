// What the other programs of the protection system call; docs/exports.md describes it for them.

#include "applet/Statics.h"
#include "framework/VisualStyleScope.h"
#include "install/InstallImpl.h"
#include "panel/ProfileStrings.h"
#include "panel/ThisApp.h"

namespace
{

ExportError ShowControlPanel(PageBits pageMask, PageBits startPage)
{
    if (ThisApp().IsOpen())
        return ExportError::Unavailable;
    if (pageMask != PageBits::All && !HasAny(pageMask, startPage))
        return ExportError::BadPage;

    const VisualStyleScope visualStyle;
    switch (ThisApp().OpenForProgram(pageMask, startPage))
    {
    case CThisApp::OpenResult::Shown:
        return ExportError::None;
    case CThisApp::OpenResult::NoPages:
        return ExportError::BadPage;
    default:
        return ExportError::Unexpected;
    }
}

HRESULT RegisterServer(Registrar::Action action) noexcept
{
    try
    {
        return ThisComModule().RegisterServer(action);
    }
    catch (...)
    {
        return E_FAIL;
    }
}

} // namespace

/// Always answers FALSE: callers ask ZktGetLastError.
extern "C" BOOL WINAPI ZktShowControlPanel(PageBits pageMask, PageBits startPage) noexcept
{
    RunExport(ThisExportErrors(), [&] { return ShowControlPanel(pageMask, startPage); });
    return FALSE;
}

extern "C" BOOL WINAPI ZktInstallA(const char* path, InstallMode mode, UINT flags) noexcept
{
    const VisualStyleScope visualStyle;
    return InstallImpl(ThisExportErrors(), path, mode, flags);
}

extern "C" BOOL WINAPI ZktGetProfileStringA(const char* subKey, const char* valueName, char* buffer, UINT size) noexcept
{
    return RunExport(ThisExportErrors(), [&] {
        return ReadProductRegistryString(subKey, valueName, {buffer, buffer ? size : 0});
    });
}

extern "C" BOOL WINAPI ZktSetProfileStringA(const char* subKey, const char* valueName, const char* value) noexcept
{
    return RunExport(ThisExportErrors(), [&] { return WriteProductRegistryValue(subKey, valueName, value); });
}

/// Exported under the names of all the wide-character forms.
extern "C" BOOL WINAPI WideFormNotSupported() noexcept
{
    ThisExportErrors().lastError = ExportError::Unavailable;
    return FALSE;
}

extern "C" UINT WINAPI ZktGetLastError() noexcept
{
    return ToUnderlying(ThisExportErrors().lastError);
}

extern "C" UINT WINAPI GetLastZkbError() noexcept
{
    return ThisExportErrors().lastApiError;
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    return RegisterServer(Registrar::Action::Register);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return RegisterServer(Registrar::Action::Unregister);
}
