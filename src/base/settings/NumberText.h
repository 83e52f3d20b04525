#pragma once

#include "base/StringBase.h"

#include <cstdint>

namespace dxs
{

/// Reads a decimal number: white space and one sign may lead it, and it ends at the first character that is no digit.
/// A text without digits gives 0, a number beyond the range the nearest limit.
std::int64_t TextToInt(const StringBase& text);

/// Like TextToInt. A negative number is held to the signed 32-bit range and sign-extended: "-1" sets every bit.
std::uint64_t TextToUInt(const StringBase& text);

} // namespace dxs
