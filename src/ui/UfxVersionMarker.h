#pragma once

// A file that cannot have a version resource may carry a marker anywhere among its bytes:
//
//     narrow: F0 name 0F        year month day major minor reserved, a byte each; revision build, 16 bits each
//     wide:   F0 00 name 0F 00  year month day major minor build revision, 16 bits each

#include "ui/UfxFile.h"
#include "ui/UfxVersion.h"

#include <optional>
#include <string_view>

struct UfxVersionMarker
{
    UfxDate date;
    UfxVersion version;
};

/// The first whole marker of that name in the open file.
std::optional<UfxVersionMarker> UfxFindVersionMarker(CUfxFile& file, std::string_view name);
