// The entry through which the Control Panel talks to the applet.

#include "framework/VisualStyleScope.h"
#include "panel/ThisApp.h"
#include "resources/PanelIds.h"
#include "ui/UfxCtl3d.h"

#include <cpl.h>

namespace
{

constexpr LONG kAppletCount = 1;

static_assert(sizeof(CPLINFO) == 20 && sizeof(NEWCPLINFOA) == 252);

void Describe(NEWCPLINFOA& info)
{
    ThisApp().SelectLanguage();
    info = {};
    info.dwSize = sizeof(info);
    info.hIcon = AfxLoadIcon(IDI_APPLET);
    CopyTruncated(info.szName, LoadResourceText(IDS_APPLET_NAME));
    CopyTruncated(info.szInfo, LoadResourceText(IDS_APPLET_TITLE));
}

LONG Answer(HWND controlPanel, UINT message, LPARAM record)
{
    switch (message)
    {
    case CPL_INIT:
        ThisApp().SetControlPanelWindow(controlPanel);
        UfxCtl3dRegister(AfxGetInstanceHandle());
        return TRUE;
    case CPL_GETCOUNT:
        return kAppletCount;
    case CPL_INQUIRE:
        // Without ids for its texts, the Control Panel asks with CPL_NEWINQUIRE, which can translate them.
        *reinterpret_cast<CPLINFO*>(record) = {.idIcon = IDI_APPLET};
        return 0;
    case CPL_NEWINQUIRE:
        Describe(*reinterpret_cast<NEWCPLINFOA*>(record));
        return 0;
    case CPL_DBLCLK: {
        const VisualStyleScope visualStyle;
        ThisApp().OpenFromControlPanel();
        return 0;
    }
    case CPL_EXIT:
        UfxCtl3dUnregister(AfxGetInstanceHandle());
        return 0;
    default:
        return 0;
    }
}

LONG AnswerOrReport(HWND controlPanel, UINT message, LPARAM record)
{
    try
    {
        return Answer(controlPanel, message, record);
    }
    catch (const std::exception& error)
    {
        ThisApp().ReportException(error);
    }
    catch (const CException& error)
    {
        ThisApp().ReportException(error);
    }
    return 0;
}

} // namespace

extern "C" LONG_PTR CALLBACK CPlApplet(HWND controlPanel, UINT message, LPARAM, LPARAM record) noexcept
{
    try
    {
        return AnswerOrReport(controlPanel, message, record);
    }
    catch (...)
    {
        // Not even the report succeeded.
        return 0;
    }
}
