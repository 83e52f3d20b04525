/*
 * Converts settings text to 64-bit integers; the unsigned reader lets the signed one decide how to
 * treat the text.
 */
#include "base/settings/NumberText.h"

#include "framework/Ascii.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace dxs
{

std::int64_t TextToInt(const StringBase& text)
{
    return std::strtoll(text.c_str(), nullptr, kDecimal);
}

std::uint64_t TextToUInt(const StringBase& text)
{
    const std::int64_t number = TextToInt(text);
    if (number < 0)
        return static_cast<std::uint64_t>(std::max<std::int64_t>(number, std::numeric_limits<std::int32_t>::min()));
    // Read again, since the signed result stops at 9223372036854775807.
    return std::strtoull(text.c_str(), nullptr, kDecimal);
}

} // namespace dxs
