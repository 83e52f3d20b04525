/*
 * Checks which language module the program takes its resources from, by locale, by given language,
 * by given path and in a walk over the installed modules. The fixture owns the application object,
 * and the tests put module files in place before they load them. ResourceFile then tells by name
 * which module is in use, and an empty name stands for the program's own resources.
 */
#include "base/StartUp.h"

#include "base/Language.h"
#include "framework/SystemPaths.h"
#include "language/LanguageModule.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace
{

class StartUp : public testing::Test
{
protected:
    /// The name of the language module in use; empty for the program's own resources.
    std::string ResourceFile() const
    {
        const HINSTANCE module = m_app.GetResourceHandle();
        // MFC looks up resources through its own handle, so it has to agree with the one in the
        // application object.
        EXPECT_EQ(AfxGetResourceHandle(), module);
        return module == AfxGetInstanceHandle() ? "" : dxs::FileString(ModuleFileName(module)).GetName();
    }

    test::App m_app;
};

} // namespace

TEST_F(StartUp, ChoosesTheModuleByLocaleOrByGivenLanguage)
{
    for (const std::string suffix : {"Us", "De", "Fr", "Tw", "Cn"})
        test::PutLanguageModule("ruriru64.l" + suffix);

    // Several locales share one module: 0xC04 and 0x1404 both end at language 0x404 and "Tw".
    // English keeps the program's own resources although a module with the suffix "Us" is
    // installed, and 0x419, which has no module, does the same with an empty suffix.
    const struct
    {
        LANGID locale, id;
        const char *suffix, *file;
    } cases[] = {
        {0x407, 0x807, "De", "ruriru64.lDe"},  {0x409, 0x809, "Us", ""},
        {0xC0C, 0x80C, "Fr", "ruriru64.lFr"},  {0x419, 0x819, "", ""},
        {0x404, 0x404, "Tw", "ruriru64.lTw"},  {0x804, 0x804, "Cn", "ruriru64.lCn"},
        {0xC04, 0x404, "Tw", "ruriru64.lTw"},  {0x1004, 0x804, "Cn", "ruriru64.lCn"},
        {0x1404, 0x404, "Tw", "ruriru64.lTw"},
    };
    for (const auto& [locale, id, suffix, file] : cases)
    {
        SCOPED_TRACE(locale);
        m_app.LoadLanguageModule({}, locale);
        EXPECT_EQ(ResourceFile(), file);

        // Without arguments the language comes from the thread's locale and must lead to the same
        // module.
        ASSERT_TRUE(::SetThreadLocale(locale));
        m_app.LoadLanguageModule();
        EXPECT_EQ(ResourceFile(), file);
        EXPECT_EQ(m_app.GetLanguageId(), id);
        EXPECT_EQ(m_app.GetLanguageSuffix(), suffix);
    }
}

TEST_F(StartUp, AMissingModuleIsAnErrorThatLeavesTheOwnResourcesInUse)
{
    m_app.SpeakGerman();
    const auto error = test::Raised([&] { m_app.LoadLanguageModule({}, LANG_FRENCH); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "ruriru64: fatal error ZK1131 - language module contains invalid version information.");
    EXPECT_EQ(ResourceFile(), "");
    // The German module was let go even though no French one could take its place.
    EXPECT_EQ(::GetModuleHandleA("ruriru64.lDe"), nullptr);
}

TEST_F(StartUp, TheGivenPathCountsOnlyWithoutAModulePath)
{
    test::PutLanguageModule("ruriru64.lDe");
    test::PutLanguageModule("other.lDe");

    m_app.LoadLanguageModule("other.dll", LANG_GERMAN);
    EXPECT_EQ(ResourceFile(), "ruriru64.lDe");

    // Once the module path is empty, the given path supplies the name, and its extension gives way
    // to that of the language: "other.dll" becomes "other.lDe".
    m_app.SetModulePath({});
    m_app.LoadLanguageModule("other.dll", LANG_GERMAN);
    EXPECT_EQ(ResourceFile(), "other.lDe");
}

TEST_F(StartUp, WalksTheInstalledModulesAndPassesOverABrokenOne)
{
    for (const std::string suffix : {"Tw", "De", "Fr"})
        test::PutLanguageModule("ruriru64.l" + suffix);
    test::PutFile("ruriru64.lDk", "not a module");

    std::vector<std::pair<LANGID, std::string>> found;
    std::size_t row = 0;
    // The call moves `row` on itself, past languages without a usable module too, so the loop must
    // not change it.
    while (const auto next = m_app.NextLanguageModule(row, "ruriru64"))
    {
        EXPECT_EQ(next->module.Get(), m_app.GetResourceHandle());
        found.emplace_back(next->language, ResourceFile());
    }

    EXPECT_EQ(found, (decltype(found){{LANG_FRENCH, "ruriru64.lFr"},
                                      {LANG_GERMAN, "ruriru64.lDe"},
                                      {dxs::kChineseTraditional, "ruriru64.lTw"}}));
    EXPECT_EQ(row, dxs::kLanguages.size());
    // The walk leaves the last module it found in use.
    EXPECT_EQ(ResourceFile(), "ruriru64.lTw");
}
