#include "ui/UfxProfiling.h"

#include "resources/ErrorIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"
#include "ui/UfxPrivateProfile.h"

#include <array>

namespace
{

constexpr std::size_t kMaxValueLength = 512;

/// The end-of-file character, which no text file holds as a value.
constexpr const char* kMissing = "\x1A";

HKEY FirstHiveOf(UfxProfileRoot root)
{
    switch (root)
    {
    case UfxProfileRoot::Machine:
        return HKEY_LOCAL_MACHINE;
    case UfxProfileRoot::CurrentConfig:
        return HKEY_CURRENT_CONFIG;
    case UfxProfileRoot::Classes:
        return HKEY_CLASSES_ROOT;
    default:
        return HKEY_CURRENT_USER;
    }
}

CString VersionKeyName(UINT version)
{
    if (version == CUfxProfiling::kProductVersion)
        version = UfxGetAppValues().descriptor.version;
    if (version == CUfxProfiling::kNoVersion)
        return {};
    if (version == CUfxProfiling::kCurrentVersion)
        return "CurrentVersion";
    return Printf("%02u.%02u", HIBYTE(version), LOBYTE(version));
}

} // namespace

CString UfxProfilingJoin(std::string_view first, std::string_view second)
{
    return CString(first).append(first.empty() || second.empty() ? "" : "\\").append(second);
}

void CUfxProfiling::UseIniFile(CString file)
{
    m_iniFile = std::move(file);
    m_iniFileTested = false;
}

void CUfxProfiling::SetBaseName(CString name)
{
    m_key.reset();
    m_baseName = std::move(name);
}

void CUfxProfiling::UseDescriptor(bool use)
{
    m_key.reset();
    m_useDescriptor = use;
}

void CUfxProfiling::SetLocation(CString section, UfxProfileRoot root, UfxProfileAccess access, UINT version)
{
    m_key.reset();
    m_section = std::move(section);
    m_root = root;
    m_access = access;
    m_version = version;
}

CString CUfxProfiling::GetString(const CString& name)
{
    const Lookup lookup = m_iniFile ? ReadIni(name) : ReadRegistry(name);
    if (lookup.text)
        return lookup.text->substr(0, kMaxValueLength);
    if (!m_defaultValue)
        ThrowError(lookup.sectionExists ? IDS_ERR_REG_VALUE_NOT_FOUND : IDS_ERR_REG_KEY_NOT_FOUND, name);
    return *m_defaultValue;
}

void CUfxProfiling::Close()
{
    m_key.reset();
    UfxFreeIniCache();
}

CUfxProfiling::Lookup CUfxProfiling::ReadIni(const CString& name) const
{
    const CString path = GetIniPath();
    std::array<char, kMaxValueLength + 1> buffer{};
    UfxGetPrivateProfileString(m_section.c_str(), name.c_str(), kMissing, buffer, path.c_str());
    if (CString text = buffer.data(); text != kMissing)
        return {std::move(text), true};
    return {std::nullopt, UfxGetPrivateProfileString(m_section.c_str(), nullptr, "", buffer, path.c_str()) > 0};
}

CUfxProfiling::Lookup CUfxProfiling::ReadRegistry(const CString& name)
{
    if (!m_key || !*m_key)
        m_key = OpenKey(FirstHiveOf(m_root));
    Lookup first = ReadKey(*m_key, name);
    if (first.text || m_root != UfxProfileRoot::UserThenMachine)
        return first;

    Lookup second = ReadKey(OpenKey(HKEY_LOCAL_MACHINE), name);
    second.sectionExists |= first.sectionExists;
    return second;
}

CUfxProfiling::Lookup CUfxProfiling::ReadKey(const registry::OpenedKey& key, const CString& name)
{
    if (key.status == ERROR_FILE_NOT_FOUND)
        return {};
    if (key.status == ERROR_PATH_NOT_FOUND)
        ThrowError(IDS_ERR_REG_KEY_NOT_FOUND, GetLocationText());
    if (!key)
        ThrowError(IDS_ERR_REG_ACCESS, name);

    const registry::Value value = registry::ReadValue(key.Get(), name);
    if (value.IsAbsent())
        return {std::nullopt, true};
    if (!value)
        ThrowError(IDS_ERR_REG_ACCESS, name);
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ && value.type != REG_MULTI_SZ)
        ThrowError(IDS_ERR_REG_BAD_DATA, name);
    return {CString(TerminatedText(value.data)), true};
}

registry::OpenedKey CUfxProfiling::OpenKey(HKEY hive) const
{
    constexpr REGSAM kRead = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
    constexpr REGSAM kReadWrite = kRead | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

    const CString path = GetKeyPath();
    auto key = registry::OpenKey(hive, path, m_access == UfxProfileAccess::Read ? kRead : kReadWrite);
    if (key.status == ERROR_ACCESS_DENIED && m_access == UfxProfileAccess::ReadWriteOrRead)
        return registry::OpenKey(hive, path, kRead);
    return key;
}

CString CUfxProfiling::GetKeyPath() const
{
    const UfxProductDescriptor& descriptor = UfxGetAppValues().descriptor;
    const CString product = m_useDescriptor ? UfxProfilingJoin(descriptor.company, descriptor.product) : CString();

    CString path = "Software";
    for (const CString& part : {product, m_baseName, VersionKeyName(m_version), m_section})
        path = UfxProfilingJoin(path, part);
    return path;
}

CString CUfxProfiling::GetIniPath() const
{
    if (m_iniFile && !m_iniFile->empty())
        return *m_iniFile;
    return (m_baseName.empty() ? UfxGetAppValues().descriptor.shortName : m_baseName) + ".ini";
}

CString CUfxProfiling::GetLocationText() const
{
    if (m_iniFile)
        return Printf("%s, [%s]", UfxDisplayPath(GetIniPath()), m_section);
    return (m_root == UfxProfileRoot::Machine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + GetKeyPath();
}

void CUfxProfiling::ThrowError(UINT code, const CString& name)
{
    if (m_iniFile && !std::exchange(m_iniFileTested, true) && !UfxFileExists(UfxLocateIniFile(GetIniPath())))
        UfxThrowException1(IDS_ERR_FILE_NOT_FOUND, UfxDisplayPath(GetIniPath()));
    UfxThrowException2(code, name, GetLocationText());
}
