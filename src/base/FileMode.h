#pragma once

#include "framework/Flags.h"

#include <cstdint>

namespace dxs
{

/// How a file is opened or created. Without one of the two shared modes nobody else can open it meanwhile.
enum class FileMode : std::uint32_t
{
    None = 0,
    Read = 0x1,
    Write = 0x2,          ///< Creates a missing file, unless combined with Truncate.
    Truncate = 0x4,       ///< Empties a file that must exist. Needs Write or WriteShared.
    Append = 0x8,         ///< Starts at the end of the file.
    Hidden = 0x40,        ///< Attribute of a new file.
    System = 0x80,        ///< Attribute of a new file.
    Folder = 0x100,       ///< File::Create makes a folder.
    OpenAlways = 0x200,   ///< Creates a missing file, even without write access.
    ReadShared = 0x400,   ///< Read, and others may read.
    WriteShared = 0x800,  ///< Write, and others may read and write.
    WithParents = 0x4000, ///< Creating a folder also creates its missing parents.
};
DECLARE_FLAGS(FileMode);

} // namespace dxs
