#include "ui/UfxResources.h"

#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"

#include <gtest/gtest.h>

namespace
{

TEST(UfxResources, FillsPlaceholdersInOnePass)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%2, %1, %2", "%1, a, %1"}, {"[%3%0]%", "[]"}, {"100%%1", "100%1"}, {"%x%A", "x"}, {"%10", "a0"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(UfxFormatPlaceholders(format, {"a", "%1"}), text) << format;

    EXPECT_EQ(UfxFormatPlaceholders("%9%A%B", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten", "11"}), "9ten11");
    EXPECT_EQ(UfxFormatPlaceholdersV("<%1>", std::string(5000, 'x')), '<' + std::string(1023, 'x') + '>');
}

TEST(UfxResources, KnowsLanguagesByWholeIdThenByPrimaryLanguage)
{
    EXPECT_EQ(UfxLanguageCode(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS)), "De");
    EXPECT_EQ(UfxLanguageCode(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)), "Cn");
    EXPECT_EQ(UfxLanguageCode(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG)), std::nullopt);
}

TEST(UfxResources, PrefersTheLanguageModuleUnlessAskedForItsOwnText)
{
    // Any module with a string table will do; this one has the "Close" of property sheets.
    constexpr UINT kCloseId = 4160;
    const UniqueModule languageModule(::LoadLibraryA("comctl32.dll"));
    AfxSetResourceHandle(languageModule.Get());
    const ScopeExit restore([] { AfxSetResourceHandle(nullptr); });

    EXPECT_EQ(UfxLoadString(kCloseId), "Close");
    EXPECT_EQ(UfxLoadOwnString(kCloseId), "");
    EXPECT_EQ(UfxLoadString(IDS_SEVERITY_WARNING), "warning");
}

} // namespace
