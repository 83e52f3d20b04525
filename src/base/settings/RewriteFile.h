#pragma once

#include "base/FileMode.h"
#include "base/StringBase.h"

#include <string_view>

namespace dxs
{

/// Replaces the contents of a file, which is created when missing and otherwise keeps its access rights. Raises
/// dxs::FileException; a file that is locked, or for whose new contents the disk has no room, stays as it was.
/// The mode is FileMode::Write or FileMode::WriteShared.
void RewriteFile(const StringBase& path, FileMode mode, std::string_view contents);

} // namespace dxs
