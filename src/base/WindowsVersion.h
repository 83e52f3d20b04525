#pragma once

#include "framework/Win32.h"

#include <cstdint>
#include <string>

namespace dxs
{

/// What Windows tells about itself. All zero when it tells nothing.
struct WindowsVersion
{
    DWORD platform = VER_PLATFORM_WIN32s;
    DWORD major = 0;
    DWORD minor = 0;
    WORD build = 0;
    /// "Service Pack 2"; in the Windows 95 family a blank and the letter of the release.
    std::string servicePack = {};
    /// VER_NT_WORKSTATION and its kin; 0 before Windows NT 4 Service Pack 6, which has it only in the registry.
    BYTE productType = 0;
    WORD suiteMask = 0;
    bool is64Bit = false;
    /// False when Windows did not answer.
    bool known = true;

    /// Asks the running Windows.
    [[nodiscard]] static WindowsVersion Query();

    /// Major times 256 plus minor.
    [[nodiscard]] std::uint16_t Packed() const { return MAKEWORD(minor, major); }
};

} // namespace dxs
