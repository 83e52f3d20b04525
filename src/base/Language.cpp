#include "base/Language.h"

#include <algorithm>

namespace dxs
{

LANGID ToUserInterfaceLanguage(LANGID language)
{
    // The system report shows the id with this sublanguage, whatever the locale's own is.
    constexpr WORD kCommonSublanguage = SUBLANG_SYS_DEFAULT;

    if (PRIMARYLANGID(language) != LANG_CHINESE)
        return MAKELANGID(PRIMARYLANGID(language), kCommonSublanguage);

    switch (SUBLANGID(language))
    {
    case SUBLANG_CHINESE_HONGKONG:
    case SUBLANG_CHINESE_MACAU:
        return kChineseTraditional;
    case SUBLANG_CHINESE_SINGAPORE:
        return kChineseSimplified;
    default:
        return language;
    }
}

std::string_view FindLanguageSuffix(LANGID language)
{
    for (const LANGID id : {language, static_cast<LANGID>(PRIMARYLANGID(language))})
    {
        if (const auto* row = std::ranges::find(kLanguages, id, &Language::id); row != kLanguages.end())
            return row->suffix;
    }
    return {};
}

} // namespace dxs
