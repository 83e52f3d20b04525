#pragma once

// Letters and digits as scanners see them: the same in every code page and locale.

#include <cstddef>
#include <optional>
#include <string_view>

inline constexpr unsigned kOctal = 8;
inline constexpr unsigned kDecimal = 10;
inline constexpr unsigned kHexadecimal = 16;

/// Changes only A to Z.
constexpr char ToLowerAscii(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

constexpr bool IsAsciiLetter(char character)
{
    return ToLowerAscii(character) >= 'a' && ToLowerAscii(character) <= 'z';
}

/// None for a character that is no digit of that base. Letters may have either case.
constexpr std::optional<unsigned> DigitValue(char character, unsigned base)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    const std::size_t value = kDigits.find(ToLowerAscii(character));
    return value < base ? std::optional(static_cast<unsigned>(value)) : std::nullopt;
}
