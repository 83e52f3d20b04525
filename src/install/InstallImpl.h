#pragma once

#include "panel/ExportError.h"

/// What a caller of ZktInstallA asks for. Any other value does nothing, and succeeds.
enum class InstallMode : std::int32_t
{
    Install = 0,
    Remove = 1,
    Update = 2, ///< The same as Install.
};

/// The one bit of ZktInstallA's flags that counts: show nothing, and end at the first error.
inline constexpr std::uint32_t kQuietInstall = 0x80000;

/// One run for another program. `path` names the folder of the new files; null is the current folder.
bool InstallImpl(ExportErrorState& state, const char* path, InstallMode mode, std::uint32_t flags) noexcept;
