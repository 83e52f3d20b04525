#include "panel/ThisComModule.h"

#include "framework/SystemError.h"
#include "panel/ThisApp.h"
#include "resources/PanelIds.h"
#include "ui/UfxPath.h"

#include <tuple>

HRESULT CThisComModule::RegisterServer(Registrar::Action action) const
{
    const CString modulePath = UfxGetModuleFileName(AfxGetInstanceHandle());
    Registrar registrar;
    registrar.AddReplacement("MODULEBASE", modulePath);
    registrar.AddReplacement("MODULE95", UfxShortPathIfNeeded(modulePath));

    const HRESULT result = registrar.ApplyResource(AfxGetInstanceHandle(), IDR_REGISTRATION, action);
    if (FAILED(result))
        ShowRegistrationError("Update of registry failed", result);

    CThisApp& app = ThisApp();
    std::size_t row = 0;
    while (const auto language = app.NextLanguageModule(row, app.GetAppName()))
        std::ignore = registrar.ApplyResource(language->module.Get(), IDR_REGISTRATION, action);

    // The walk leaves the last language that it found in use.
    app.SelectLanguage();
    return result;
}

void ShowRegistrationError(const CString& text, HRESULT code)
{
    CString message = text;
    if (code != S_OK)
    {
        const auto description = SystemErrorText(code);
        message += " " + (description ? *description : SystemErrorText(::GetLastError()).value_or(""));
    }
    ::MessageBoxA(nullptr, message.c_str(), "Error", MB_ICONEXCLAMATION);
}
