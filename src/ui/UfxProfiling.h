#pragma once

#include "framework/Registry.h"
#include "framework/Text.h"

#include <optional>
#include <string_view>

enum class UfxProfileRoot
{
    User = 1,
    Machine,
    UserThenMachine, ///< The machine's value stands in for one that the user lacks.
    CurrentConfig,
    Classes,
};

enum class UfxProfileAccess
{
    Read = 1,
    ReadWrite,
    ReadWriteOrRead, ///< Settles for reading where writing is refused.
};

/// Reads texts from one section, either of an INI file or of a registry key below "Software\<company>\<product>".
class CUfxProfiling
{
public:
    // The version part of the key; any other value is major * 256 + minor.
    static constexpr UINT kNoVersion = 0;
    static constexpr UINT kProductVersion = 32766;
    static constexpr UINT kCurrentVersion = 32767;

    /// Reads from an INI file instead of the registry. Without `file`, that is the base name or else the product's
    /// short name, followed by ".ini".
    void UseIniFile(CString file = {});

    /// The key below the product's, before the version part.
    void SetBaseName(CString name);
    /// Whether company and product are part of the key, as they are at first.
    void UseDescriptor(bool use);
    /// From now on a missing value gives `value` instead of an error.
    void SetDefaultValue(CString value) { m_defaultValue = std::move(value); }

    /// Chooses the section. The other arguments matter only for the registry.
    void SetLocation(CString section, UfxProfileRoot root = UfxProfileRoot::Machine,
                     UfxProfileAccess access = UfxProfileAccess::Read, UINT version = kProductVersion);

    /// The value's first 512 characters. Raises CUfxException when the value, its section or the INI file is missing,
    /// and when the registry refuses it or holds no text there.
    CString GetString(const CString& name);

    /// Releases the key and what UfxGetPrivateProfileString has kept.
    void Close();

private:
    struct Lookup
    {
        std::optional<CString> text;
        bool sectionExists = false;
    };

    Lookup ReadIni(const CString& name) const;
    Lookup ReadRegistry(const CString& name);
    Lookup ReadKey(const registry::OpenedKey& key, const CString& name);
    registry::OpenedKey OpenKey(HKEY hive) const;
    CString GetKeyPath() const;
    CString GetIniPath() const;
    CString GetLocationText() const;
    [[noreturn]] void ThrowError(UINT code, const CString& name);

    std::optional<CString> m_iniFile;
    CString m_baseName;
    bool m_useDescriptor = true;
    std::optional<CString> m_defaultValue;
    CString m_section;
    UfxProfileRoot m_root = UfxProfileRoot::User;
    UfxProfileAccess m_access = UfxProfileAccess::Read;
    UINT m_version = kNoVersion;
    std::optional<registry::OpenedKey> m_key;
    bool m_iniFileTested = false;
};

/// The two parts of a key path, with a backslash between them unless one is empty.
CString UfxProfilingJoin(std::string_view first, std::string_view second);
