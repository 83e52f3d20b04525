#pragma once

#include "framework/Win32.h"

/// A Windows version. Code that depends on it takes one as an argument, so that every branch can be tested.
struct CUfxOsVersion
{
    static constexpr WORD kWindows4 = 0x0400;
    static constexpr WORD kWindows2000 = 0x0500;

    /// The running system.
    CUfxOsVersion();
    constexpr CUfxOsVersion(WORD versionWord, bool nt) : version(versionWord), isNT(nt) {}

    constexpr BYTE Major() const { return HIBYTE(version); }
    constexpr BYTE Minor() const { return LOBYTE(version); }

    WORD version; ///< major * 256 + minor
    bool isNT;
};
