#pragma once

#include "framework/Win32.h"

#include <cstdint>
#include <string>

namespace dxs
{

/// Releases as WindowsVersion::Packed gives them. The numbers of the two families overlap.
inline constexpr std::uint16_t kWindows95 = 0x0400;
inline constexpr std::uint16_t kWindows98 = 0x040A;
inline constexpr std::uint16_t kWindowsMe = 0x045A;
inline constexpr std::uint16_t kWindows2000 = 0x0500;
inline constexpr std::uint16_t kWindowsXp = 0x0501;
inline constexpr std::uint16_t kWindowsServer2003 = 0x0502;
inline constexpr std::uint16_t kWindowsVista = 0x0600;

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
