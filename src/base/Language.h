#pragma once

#include "framework/Win32.h"

#include <array>
#include <string_view>

namespace dxs
{

/// A language for which there can be a language module. That is named like the program's own module, with ".l" and
/// the suffix as its extension.
struct Language
{
    LANGID id;
    std::string_view suffix;
};

inline constexpr LANGID kChineseSimplified = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
inline constexpr LANGID kChineseTraditional = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);

inline constexpr auto kLanguages = std::to_array<Language>({
    {LANG_ENGLISH, "Us"},
    {LANG_ARABIC, "Sa"},
    {kChineseSimplified, "Cn"},
    {LANG_DANISH, "Dk"},
    {LANG_DUTCH, "Nl"},
    {LANG_FRENCH, "Fr"},
    {LANG_GERMAN, "De"},
    {LANG_GREEK, "Gr"},
    {LANG_ITALIAN, "It"},
    {LANG_HUNGARIAN, "Hu"},
    {LANG_JAPANESE, "Jp"},
    {LANG_KOREAN, "Ko"},
    {LANG_PORTUGUESE, "Br"},
    {LANG_SPANISH, "Es"},
    {LANG_SWEDISH, "Se"},
    {kChineseTraditional, "Tw"},
});

/// The id under which the user interface knows a locale's language. Only Chinese keeps a sublanguage of its own,
/// which tells the two scripts apart.
[[nodiscard]] LANGID ToUserInterfaceLanguage(LANGID language);

/// The suffix for the whole id, else for its primary language; empty when the table has neither.
[[nodiscard]] std::string_view FindLanguageSuffix(LANGID language);

} // namespace dxs
