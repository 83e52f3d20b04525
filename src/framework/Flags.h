#pragma once

#include <type_traits>

/// The number behind an enumerator.
template <typename Enum>
constexpr std::underlying_type_t<Enum> ToUnderlying(Enum value)
{
    return static_cast<std::underlying_type_t<Enum>>(value);
}

/// Makes an `enum class` a set of bits. Write it after the enumeration, in its namespace and outside any class.
#define DECLARE_FLAGS(Enum)                                                                                            \
    [[maybe_unused]] constexpr Enum operator|(Enum a, Enum b)                                                          \
    {                                                                                                                  \
        return static_cast<Enum>(ToUnderlying(a) | ToUnderlying(b));                                                   \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator&(Enum a, Enum b)                                                          \
    {                                                                                                                  \
        return static_cast<Enum>(ToUnderlying(a) & ToUnderlying(b));                                                   \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator~(Enum a)                                                                  \
    {                                                                                                                  \
        return static_cast<Enum>(~ToUnderlying(a));                                                                    \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator|=(Enum& a, Enum b)                                                       \
    {                                                                                                                  \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator&=(Enum& a, Enum b)                                                       \
    {                                                                                                                  \
        return a = a & b;                                                                                              \
    }                                                                                                                  \
    static_assert(std::is_enum_v<Enum>)

/// Whether at least one of `bits` is set in `flags`.
template <typename Enum>
constexpr bool HasAny(Enum flags, Enum bits)
{
    return (ToUnderlying(flags) & ToUnderlying(bits)) != 0;
}

/// Sets or clears `bits` in `flags`.
template <typename Enum>
constexpr void SetFlags(Enum& flags, Enum bits, bool set)
{
    flags = set ? flags | bits : flags & ~bits;
}
