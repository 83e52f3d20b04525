#include "keyaccess/BoxType.h"

#include "framework/Flags.h"

#include <array>

namespace zks
{
namespace
{

struct Properties
{
    std::uint8_t accessClass;
    std::uint8_t maxEntries;
};

/// Indexed by type.
constexpr std::array<Properties, 8> kProperties{{
    {0, 0},  // Unknown
    {0, 10}, // Type1
    {1, 10}, // Type2
    {1, 10}, // Type3
    {1, 10}, // Type4
    {2, 1},  // Type5
    {3, 10}, // ExtendedEven
    {4, 1},  // ExtendedOdd
}};

} // namespace

std::uint8_t BoxTypeProperty(BoxProperty property, BoxType type)
{
    if (ToUnderlying(type) >= kProperties.size())
        return 0;

    const Properties& properties = kProperties[ToUnderlying(type)];
    switch (property)
    {
    case BoxProperty::AccessClass:
        return properties.accessClass;
    case BoxProperty::MaxEntries:
        return properties.maxEntries;
    }
    return 0;
}

} // namespace zks
