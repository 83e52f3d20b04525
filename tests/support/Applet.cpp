#include "support/Applet.h"

#include "support/Files.h"

#include <cpl.h>

#include <cstdlib>

namespace test
{

std::string Applet::Path()
{
    const char* chosen = std::getenv("RURIRU_APPLET");
    return BuiltFile(chosen ? chosen : "src/applet/ruriru64.cpl");
}

Applet::Applet(const std::string& path) : m_module(::LoadLibraryA(path.c_str()))
{
    if (!m_module)
        throw DriverError(Printf("cannot load %s (error %lu)", path, ::GetLastError()));
}

LONG_PTR Applet::CPlApplet(UINT message, void* record, HWND controlPanel) const
{
    return Call<LONG_PTR>("CPlApplet", controlPanel, message, LPARAM{0}, record);
}

Session Applet::Open() const
{
    return Session([this] {
        CPlApplet(CPL_INIT);
        const LONG_PTR result = CPlApplet(CPL_DBLCLK);
        CPlApplet(CPL_STOP);
        CPlApplet(CPL_EXIT);
        return result;
    });
}

Session Applet::Show(PageBits startPage, PageBits pageMask) const
{
    return Session([=, this] { return Call<BOOL>("ZktShowControlPanel", pageMask, startPage); });
}

} // namespace test
