#pragma once

#include <cstdint>

namespace zks
{

/// The raw type that a box reports (1 to 5), or one of the extended types. A box may report a value without a name.
enum class BoxType : std::uint16_t
{
    Unknown = 0,
    Type1 = 1, ///< Has no header, and so no configuration bits.
    Type2 = 2,
    Type3 = 3,
    Type4 = 4,
    Type5 = 5,
    ExtendedEven = 6, ///< The extended form of an even raw type.
    ExtendedOdd = 7,  ///< The extended form of an odd raw type.
};

enum class BoxProperty
{
    AccessClass = 0, ///< How the box is opened.
    MaxEntries = 14,
};

/// 0 for a type that is not one of the seven.
std::uint8_t BoxTypeProperty(BoxProperty property, BoxType type);

} // namespace zks
