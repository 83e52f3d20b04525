#include "applet/Statics.h"

#include "applet/Pages.h"
#include "keyaccess/CallZkModule.h"
#include "panel/ThisApp.h"

namespace
{

int AskByMessageBox(const CString& text, UINT style)
{
    return AfxMessageBox(text, style);
}

void ReportToApplication(const std::exception& error)
{
    ThisApp().ReportException(error);
}

// In one file, because only there is the order fixed: constructed as written when the DLL is loaded, and destroyed in
// reverse after CThisApp::ExitInstance has emptied the box table, and so released the servers.
CDlgShowScan g_scanDialog;
ThisApiInfo g_apiInfo;
ThisSettings g_settings;
ThisBoxTable g_boxTable(g_scanDialog, g_apiInfo, g_settings, ScanUser(AskByMessageBox, ReportToApplication));
ExportErrorState g_exportErrors;
CThisApp g_app(g_boxTable, g_apiInfo, g_settings, PageTypes());
CThisComModule g_comModule;
CCallZkModule g_apiLibrary;

} // namespace

ExportErrorState& ThisExportErrors()
{
    return g_exportErrors;
}

CThisComModule& ThisComModule()
{
    return g_comModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    return AfxDllMain(reason);
}
