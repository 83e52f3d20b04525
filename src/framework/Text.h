#pragma once

#include <algorithm>
#include <concepts>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The text of the window layer and the dialog library: 8-bit characters in the ANSI code page.
using CString = std::string;

/// Whether two texts are the same but for the case of their letters, by the rules of the ANSI code page.
bool EqualsNoCase(std::string_view a, std::string_view b);

/// `text` in upper case, by the rules of the ANSI code page.
CString ToUpper(std::string_view text);

/// A text of a resource in the ANSI code page.
CString ToAnsi(std::wstring_view text);

/// The pieces of `text` between the separators, empty ones included; they point into `text`. An empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// `text` without the given characters at either end.
std::string_view Trim(std::string_view text, std::string_view characters = " \t");

/// Fills a fixed field with as much of `text` as fits before the terminating zero.
void CopyTruncated(std::span<char> field, std::string_view text);

namespace detail
{

template <typename T>
auto PrintfArgument(const T& value)
{
    if constexpr (std::derived_from<T, std::string>)
    {
        return value.c_str();
    }
    else
    {
        static_assert(std::is_arithmetic_v<T> || std::is_convertible_v<T, const char*>, "a number or a text");
        return value;
    }
}

} // namespace detail

/// The arguments, numbers and texts, formatted by the rules of printf into a text of any length.
template <typename... Arguments>
CString Printf(const char* format, const Arguments&... arguments)
{
    const int length = std::snprintf(nullptr, 0, format, detail::PrintfArgument(arguments)...);
    CString text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, detail::PrintfArgument(arguments)...);
    return text;
}
