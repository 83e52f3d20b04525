#pragma once

#include "base/StringBase.h"
#include "framework/Bytes.h"

namespace dxs
{

/// Reads ASCII that is stored as little-endian 16-bit units by keeping the low byte of each. The text ends at the
/// first zero among those bytes. The area's last whole unit is the terminator's place and is never read.
[[nodiscard]] StringBase WideTextToNarrow(ByteView area);

} // namespace dxs
