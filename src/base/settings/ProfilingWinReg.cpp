/*
 * Keeps settings as registry values under a base key built from product, application and version,
 * below the "software" key of the user or the machine. The base key is opened on first use and
 * cached; SetSection and PushSection move from there into subkeys, with the names kept in
 * m_sections and the open key in m_sectionKey. Reads and writes go through CurrentKey, which is
 * the base key until a section is entered. SetRoot drops all of this, so a section must be
 * selected again after it.
 */
#include "base/settings/ProfilingWinReg.h"

#include "base/Exception.h"
#include "base/settings/NumberText.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace dxs
{
namespace
{

constexpr char kCompany[] = "DAXO-SYSTEMS";
constexpr char kSectionClass[] = "SubKey";

StringBase JoinPath(const StringBase& path, const StringBase& name)
{
    return name.empty() ? path : StringBase(Printf("%s\\%s", path, name));
}

StringList ListNames(HKEY key, registry::Names (*enumerate)(HKEY))
{
    // A section that could not be opened lists as empty; a failed enumeration raises its status.
    if (!key)
        return {};
    const registry::Names list = enumerate(key);
    if (list.status != ERROR_SUCCESS)
        throw Exception(list.status);
    return {list.names.begin(), list.names.end()};
}

} // namespace

// Creates or opens the key for writing, and falls back to opening it for reading. The path is
// filled in even when no handle results, because Write names it in its error.
ProfilingWinReg::Key ProfilingWinReg::Key::Open(const StringBase& name, const char* keyClass) const
{
    Key key{.handle = {}, .path = JoinPath(path, name)};
    // A failed parent gives a failed child, so OpenBaseKey can chain several calls and test only
    // the last handle.
    if (!handle)
        return key;

    key.handle = registry::CreateKey(handle.Get(), name, KEY_READ | KEY_WRITE, keyClass).handle;
    key.isWritable = static_cast<bool>(key.handle);
    if (!key.isWritable)
        key.handle = registry::OpenKey(handle.Get(), name, KEY_READ).handle;
    return key;
}

void ProfilingWinReg::SetRoot(ProfilingRoot root)
{
    m_root = root;
    m_sectionKey.reset();
    m_baseKey = {};
    m_sections.clear();
}

bool ProfilingWinReg::Flush()
{
    if (m_sectionKey && m_sectionKey->handle)
        ::RegFlushKey(m_sectionKey->handle.Get());
    if (m_baseKey.handle)
        ::RegFlushKey(m_baseKey.handle.Get());
    return true;
}

void ProfilingWinReg::SetSection(const StringBase& name)
{
    m_sections = {name};
    Enter(OpenBaseKey().Open(name, kSectionClass));
}

void ProfilingWinReg::PushSection(const StringBase& name)
{
    m_sections.push_back(name);
    // An empty name is recorded but opens nothing, which keeps a later PopSection in balance.
    if (!name.empty())
        Enter(CurrentKey().Open(name, kSectionClass));
}

// Outer handles are not kept, so the remaining path is opened again from the base key. With {"A",
// "B"} this returns to "A"; popping the last name raises.
void ProfilingWinReg::PopSection()
{
    if (!m_sections.empty())
        m_sections.pop_back();
    if (m_sections.empty())
        throw Exception(IDS_ERR_INTERNAL);

    // A copy is needed, as SetSection and PushSection change m_sections during the walk.
    const StringList sections = m_sections;
    SetSection(sections.front());
    for (const StringBase& name : std::span(sections).subspan(1))
        PushSection(name);
}

StringBase ProfilingWinReg::GetSection()
{
    return m_sections.empty() ? StringBase() : m_sections.back();
}

bool ProfilingWinReg::HasSection()
{
    return m_sectionKey && m_sectionKey->handle;
}

StringList ProfilingWinReg::GetSections()
{
    return ListNames(CurrentKey().handle.Get(), registry::ListSubkeys);
}

StringList ProfilingWinReg::GetKeys()
{
    return ListNames(CurrentKey().handle.Get(), registry::ListValues);
}

// Empties the section but leaves its own key in place, so the open handle stays usable.
void ProfilingWinReg::DeleteSection()
{
    // Without a section CurrentKey is the base key, whose whole contents would be deleted below.
    if (!HasSection())
        return;

    // The names are collected before the first deletion, since deleting during a registry
    // enumeration shifts the indexes.
    for (const StringBase& key : GetKeys())
        DeleteValue(key);
    for (const StringBase& name : GetSections())
    {
        if (registry::DeleteTree(CurrentKey().handle.Get(), name) != ERROR_SUCCESS)
            throw Exception(IDS_ERR_ITEM_BAD_DATA);
    }
}

void ProfilingWinReg::DeleteSubsection(const StringBase& name)
{
    if (!HasSection())
        return;

    const LSTATUS status = registry::DeleteTree(CurrentKey().handle.Get(), name);
    // A subsection that does not exist counts as deleted, whereas DeleteValue raises for a missing
    // value.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw Exception(IDS_ERR_ITEM_BAD_DATA);
}

bool ProfilingWinReg::HasValue(const StringBase& key)
{
    return static_cast<bool>(Read(key));
}

void ProfilingWinReg::DeleteValue(const StringBase& key)
{
    HKEY section = CurrentKey().handle.Get();
    if (!section || ::RegDeleteValueA(section, key.c_str()) != ERROR_SUCCESS)
        throw Exception(IDS_ERR_ITEM_BAD_DATA);
}

StringBase ProfilingWinReg::GetString(const StringBase& key)
{
    const registry::Value value = Read(key);
    if (const auto text = value.AsText())
        return *text;
    if (const auto number = value.AsNumber())
        return std::to_string(*number);
    throw Exception(IDS_ERR_ITEM_BAD_DATA);
}

void ProfilingWinReg::WriteString(const StringBase& key, const StringBase& text)
{
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::uint32_t>::max();

    // An existing number stays a REG_DWORD, so that GetUInt and GetInt can still read it. The
    // limits span both signed and unsigned 32-bit values: -1 passes, and 5000000000 becomes
    // 4294967295 instead of wrapping to 705032704.
    if (Read(key).type == REG_DWORD)
        WriteInt(key, std::clamp(TextToInt(text), kLowest, kHighest));
    else
        WriteAsText(key, text);
}

void ProfilingWinReg::WriteAsText(const StringBase& key, const StringBase& text)
{
    // The size includes the terminating NUL, as REG_SZ data should: "ab" takes 3 bytes.
    Write(key, REG_SZ, TextBytes({text.c_str(), text.size() + 1}));
}

bool ProfilingWinReg::HoldsNumber(const StringBase& key)
{
    return Read(key).type == REG_DWORD;
}

std::uint64_t ProfilingWinReg::GetUInt(const StringBase& key)
{
    if (const auto number = Read(key).AsNumber())
        return *number;
    throw Exception(IDS_ERR_ITEM_BAD_DATA);
}

std::int64_t ProfilingWinReg::GetInt(const StringBase& key)
{
    return static_cast<std::int64_t>(GetUInt(key));
}

void ProfilingWinReg::WriteUInt(const StringBase& key, std::uint64_t number)
{
    // Only the low 32 bits are stored, so -1 from WriteInt becomes 0xFFFFFFFF.
    Write(key, REG_DWORD, BytesOf(static_cast<DWORD>(number)));
}

void ProfilingWinReg::WriteInt(const StringBase& key, std::int64_t number)
{
    WriteUInt(key, static_cast<std::uint64_t>(number));
}

UIntList ProfilingWinReg::GetUIntList(const StringBase& key, const UIntList& given)
{
    return ReadList<std::uint32_t>(key, given);
}

IntList ProfilingWinReg::GetIntList(const StringBase& key, const IntList& given)
{
    // The stored type decides the sign: four bytes of 0xFF read as -1 here and as 4294967295 in
    // GetUIntList.
    return ReadList<std::int32_t>(key, given);
}

void ProfilingWinReg::WriteUIntList(const StringBase& key, const UIntList& list)
{
    WriteList(key, list);
}

void ProfilingWinReg::WriteIntList(const StringBase& key, const IntList& list)
{
    WriteList(key, list);
}

const ProfilingWinReg::Key& ProfilingWinReg::OpenBaseKey()
{
    // Only success is cached; after a failure the next call tries again.
    if (m_baseKey.handle)
        return m_baseKey;

    const bool isUser = m_root == ProfilingRoot::User;
    // Read access is enough, because Windows checks the creation of a subkey against the key's own
    // security and not against the rights of this handle.
    const Key software{
        .handle = registry::CreateKey(isUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, "software", KEY_READ).handle,
        .path = isUser ? "HKEY_CURRENT_USER\\software" : "HKEY_LOCAL_MACHINE\\software"};
    m_baseKey = software.Open(kCompany).Open(m_product).Open(m_application).Open(GetVersionKey());
    if (!m_baseKey.handle)
        m_isWritable = false;
    return m_baseKey;
}

const ProfilingWinReg::Key& ProfilingWinReg::CurrentKey()
{
    // An entered section counts even if its handle is empty. Falling back to the base key would
    // mix its values into the section.
    return m_sectionKey ? *m_sectionKey : OpenBaseKey();
}

void ProfilingWinReg::Enter(Key section)
{
    m_isWritable = section.isWritable;
    m_sectionKey = std::move(section);
}

registry::Value ProfilingWinReg::Read(const StringBase& key)
{
    if (HKEY section = CurrentKey().handle.Get())
        return registry::ReadValue(section, key);
    // A section without a handle reads like one that lacks the value.
    return {ERROR_FILE_NOT_FOUND, REG_NONE, {}};
}

void ProfilingWinReg::Write(const StringBase& key, DWORD type, ByteView data)
{
    // Start-up and several pages write machine settings without asking whether the user may.
    const Key& section = CurrentKey();
    // A section that is not writable skips the write silently; only a failure on a key opened for
    // writing raises.
    if (section.isWritable && registry::WriteValue(section.handle.Get(), key, type, data) != ERROR_SUCCESS)
        throw Exception(IDS_ERR_REG_ACCESS, key, section.path);
}

template <typename Stored, typename Number>
std::vector<Number> ProfilingWinReg::ReadList(const StringBase& key, const std::vector<Number>& defaultList)
{
    const registry::Value value = Read(key);
    if (value.IsAbsent())
    {
        // A missing value is filled with the default list, so the next read finds it stored. An
        // empty default leaves the registry as it is.
        if (!defaultList.empty())
            WriteList(key, defaultList);
        return defaultList;
    }
    if (value.type != REG_BINARY)
        throw Exception(IDS_ERR_INTERNAL);

    std::vector<Number> list;
    // Records lie back to back: 8 bytes of data are read at offsets 0 and 4 and give two numbers.
    for (std::size_t offset = 0; offset < value.data.size(); offset += sizeof(Stored))
    {
        if (const auto number = ReadRecord<Stored>(value.data, offset))
            list.push_back(*number);
    }
    return list;
}

template <typename Number>
void ProfilingWinReg::WriteList(const StringBase& key, const std::vector<Number>& list)
{
    Bytes data;
    for (const Number number : list)
        std::ranges::copy(BytesOf(static_cast<DWORD>(number)), std::back_inserter(data));
    Write(key, REG_BINARY, data);
}

} // namespace dxs
