#pragma once

#include "ui/UfxParse.h"

#include <cstdint>

/// The pair of codes by which a server knows a licence, written "10:13" or, with the marker, "M10:13".
struct FirmUserCode
{
    /// Only the code of a cluster may carry the marker.
    enum class Marker
    {
        Refused,
        Allowed,
    };

    bool isMarked = false;
    std::uint32_t firmCode = 0;
    std::uint32_t userCode = 0;

    /// The code that `text` begins with; Parse wants nothing but blanks behind it. Both raise CUfxException.
    static FirmUserCode ParseStart(std::string_view text, Marker marker);
    static FirmUserCode Parse(std::string_view text, Marker marker);

    /// In decimal, however it was typed.
    CString ToText() const;

    bool operator==(const FirmUserCode&) const = default;
};
