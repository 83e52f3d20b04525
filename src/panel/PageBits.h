#pragma once

#include "framework/Flags.h"

#include <cstdint>

/// The pages of the sheet, as callers of ZktShowControlPanel and the setting "CplDefaultPages" name them.
enum class PageBits : std::uint32_t
{
    None = 0,
    Contents = 0x001,
    Test = 0x002,
    Setup = 0x010,
    Install = 0x020,
    Diagnosis = 0x040,
    About = 0x080,
    ZkLanServer = 0x100,
    Network = 0x200,
    ZkNetServer = 0x400,
    ServerAccess = 0x800,

    /// The pages that the normal view always has.
    NormalView = Contents | Network | Install | About,

    /// Every page, but only as the whole mask: among other bits it means nothing.
    All = 0x80000000,
};
DECLARE_FLAGS(PageBits);
