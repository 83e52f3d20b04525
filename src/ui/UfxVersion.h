#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"

#include <compare>

/// The first two numbers of a version.
struct UfxRelease
{
    WORD major = 0;
    WORD minor = 0;

    auto operator<=>(const UfxRelease&) const = default;

    /// "5.01"
    CString Format() const;
};

struct UfxVersion
{
    WORD major = 0;
    WORD minor = 0;
    WORD build = 0;
    WORD revision = 0; ///< Also tells the stage: below 400 a pre-release, from 501 a lettered update.

    auto operator<=>(const UfxVersion&) const = default;

    UfxRelease GetRelease() const { return {major, minor}; }

    /// "3.00", "3.00c" or "3.00Beta (Level 12)".
    CString Format() const;
};

/// Both ends belong to the range.
struct UfxVersionRange
{
    UfxRelease lowest;
    UfxRelease highest;
};

struct UfxDate
{
    WORD year = 0;
    BYTE month = 0;
    BYTE day = 0;

    bool operator==(const UfxDate&) const = default;
};
