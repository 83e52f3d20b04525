#pragma once

#include "base/DynamicLibrary.h"
#include "base/FileString.h"
#include "base/StringBase.h"
#include "framework/UniqueHandle.h"
#include "framework/Win32.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace dxs
{

/// The one start-up object of the program. It carries the name with which error messages begin and owns the
/// language module, a resource-only library whose texts and dialogs replace the built-in English ones.
class StartUp
{
public:
    /// An installed language module, with a reference of its own.
    struct LanguageModule
    {
        LANGID language;
        UniqueModule module;
    };

    /// Becomes the current instance, unless there is one, and sets the prefix of error numbers.
    StartUp(std::string_view errorPrefix, StringBase appName);
    virtual ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    /// Null when there is none.
    [[nodiscard]] static StartUp* Instance();
    [[nodiscard]] static bool IsInitialized() { return Instance() != nullptr; }

    [[nodiscard]] const StringBase& GetAppName() const { return m_appName; }

    /// The full name of the module that holds the program.
    [[nodiscard]] virtual FileString GetModulePath() const = 0;
    [[nodiscard]] HINSTANCE GetModuleHandle() const { return m_moduleHandle; }

    /// The language module when one is loaded, else the program's own module.
    [[nodiscard]] HINSTANCE GetResourceHandle() const { return m_resourceHandle ? m_resourceHandle : m_moduleHandle; }
    void SetResourceHandle(HINSTANCE module) { m_resourceHandle = module; }

    /// The language of the user interface, which follows the thread's locale.
    [[nodiscard]] static LANGID GetLanguageId();
    /// Its two letters in the names of language modules; empty for a language that has none.
    [[nodiscard]] virtual StringBase GetLanguageSuffix() const;

    /// Returns to the program's own resources, then loads the module of the language (by default the user
    /// interface's) that lies beside the program's module. `modulePath` counts only while GetModulePath is empty.
    /// English and languages without a suffix need no module. Raises IDS_ERR_LANGUAGE_MODULE_INVALID when the module
    /// cannot be loaded.
    void LoadLanguageModule(const StringBase& modulePath = {}, LANGID language = LANG_NEUTRAL);

    /// Finds the next language, from `row` of kLanguages on, whose module `baseName` lies beside the program's and
    /// can be loaded. That becomes the current language and `row` moves past it. Start with row 0.
    [[nodiscard]] std::optional<LanguageModule> NextLanguageModule(std::size_t& row, const StringBase& baseName);

protected:
    void SetModuleHandle(HINSTANCE module) { m_moduleHandle = module; }

private:
    void FreeLanguageModule();
    UniqueModule TryLanguageModule(const FileString& file, LANGID language);

    StringBase m_appName;
    HINSTANCE m_moduleHandle = nullptr;
    HINSTANCE m_resourceHandle = nullptr;
    DynamicLibrary m_languageModule;
};

} // namespace dxs
