#include "base/StartUp.h"

#include "base/Exception.h"
#include "base/Language.h"
#include "framework/Resources.h"
#include "resources/ErrorIds.h"

#include <utility>

namespace dxs
{
namespace
{

constinit StartUp* g_instance = nullptr;

StringBase LanguageExtension(std::string_view suffix)
{
    return std::string(".l").append(suffix);
}

} // namespace

StartUp::StartUp(std::string_view errorPrefix, StringBase appName) : m_appName(std::move(appName))
{
    Exception::SetPrefix(errorPrefix);
    if (!g_instance)
        g_instance = this;
}

StartUp::~StartUp()
{
    FreeLanguageModule();
    if (g_instance == this)
        g_instance = nullptr;
}

StartUp* StartUp::Instance()
{
    return g_instance;
}

LANGID StartUp::GetLanguageId()
{
    return ToUserInterfaceLanguage(LANGIDFROMLCID(::GetThreadLocale()));
}

StringBase StartUp::GetLanguageSuffix() const
{
    return FindLanguageSuffix(GetLanguageId());
}

void StartUp::LoadLanguageModule(const StringBase& modulePath, LANGID language)
{
    FreeLanguageModule();

    language = PRIMARYLANGID(language) == LANG_NEUTRAL ? GetLanguageId() : ToUserInterfaceLanguage(language);
    const std::string_view suffix = FindLanguageSuffix(language);
    if (PRIMARYLANGID(language) == LANG_ENGLISH || suffix.empty())
        return;

    FileString file = GetModulePath();
    if (file.empty())
        file = modulePath;
    file.SetExtension(LanguageExtension(suffix));
    if (!m_languageModule.Load(file.GetFullPath(), /*replaceExtension=*/false))
        throw Exception(IDS_ERR_LANGUAGE_MODULE_INVALID);
    m_languageModule.UseAsResourceModule();
}

std::optional<StartUp::LanguageModule> StartUp::NextLanguageModule(std::size_t& row, const StringBase& baseName)
{
    while (row < kLanguages.size())
    {
        const Language& language = kLanguages.at(row++);
        FileString file = GetModulePath().GetDirectory();
        file.Append(baseName + LanguageExtension(language.suffix));
        if (UniqueModule module = TryLanguageModule(file, language.id))
            return LanguageModule{language.id, std::move(module)};
    }
    return std::nullopt;
}

void StartUp::FreeLanguageModule()
{
    if (!m_languageModule.IsLoaded())
        return;

    if (g_instance)
        g_instance->SetResourceHandle(nullptr);
    AfxSetResourceHandle(nullptr);
    m_languageModule.Free();
}

UniqueModule StartUp::TryLanguageModule(const FileString& file, LANGID language)
{
    if (!file.FileExists())
        return {};

    try
    {
        LoadLanguageModule(file, language);
    }
    catch (const Exception&)
    {
        // One broken module must not hide the languages behind it.
        return {};
    }
    return LoadModule(file);
}

} // namespace dxs
