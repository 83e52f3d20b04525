#pragma once

#include "framework/UniqueHandle.h"
#include "panel/PageBits.h"
#include "support/Driver.h"

#include <string>

namespace test
{

/// The built ruriru64.cpl, loaded for as long as the object lives. Declare it after the Simulator and after preparing
/// the registry, which the applet first reads when it is loaded, and before any Session with it.
///
///     test::Simulator simulator("port USB\n box 3-77");
///     test::Applet applet;
///     const test::Session sheet = applet.Show(PageBits::Setup);
class Applet
{
public:
    /// The applet under test: the checked build, or the one that RURIRU_APPLET names relative to the build folder.
    static std::string Path();

    explicit Applet(const std::string& path = Path());

    HMODULE Module() const { return m_module.Get(); }

    /// Calls an export: `applet.Call<UINT>("ZktGetLastError")`. The arguments must have the types of its parameters.
    template <typename Result, typename... Arguments>
    Result Call(const char* name, Arguments... arguments) const
    {
        auto* const function = FindExport<Result(Arguments...)>(Module(), name);
        if (!function)
            throw DriverError(std::string("the applet does not export ") + name);
        return function(arguments...);
    }

    LONG_PTR CPlApplet(UINT message, void* record = nullptr, HWND controlPanel = nullptr) const;
    UINT LastError() const { return Call<UINT>("ZktGetLastError"); }

    /// Opens the applet as the Control Panel does.
    Session Open() const;

    /// Opens it as another program does, through ZktShowControlPanel. With a start page, no message about a missing
    /// API library comes first.
    Session Show(PageBits startPage, PageBits pageMask = PageBits::All) const;

private:
    UniqueModule m_module;
};

} // namespace test
