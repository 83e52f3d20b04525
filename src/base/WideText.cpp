/*
 * Steps through the area one 16-bit unit at a time; fewer than two whole units give the empty
 * text.
 */
#include "base/WideText.h"

namespace dxs
{

StringBase WideTextToNarrow(ByteView area)
{
    constexpr std::size_t kUnitSize = sizeof(char16_t);
    const std::size_t units = area.size() / kUnitSize;

    StringBase text;
    for (std::size_t unit = 0; unit + 1 < units && area[unit * kUnitSize] != 0; ++unit)
        text += static_cast<char>(area[unit * kUnitSize]);
    return text;
}

} // namespace dxs
