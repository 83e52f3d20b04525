#include "applet/Statics.h"

#include "applet/Pages.h"
#include "keyaccess/CallZkModule.h"
#include "panel/ThisApp.h"

namespace
{

// In one file, because only there is the order fixed: constructed as written when the DLL is loaded, and destroyed in
// reverse after CThisApp::ExitInstance has emptied the box table, and so released the servers.
CDlgShowScan g_scanDialog;
ThisBoxTable g_boxTable(g_scanDialog);
ExportErrorState g_exportErrors;
CThisApp g_app(g_boxTable, PageTypes());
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
