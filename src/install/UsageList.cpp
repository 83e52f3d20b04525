#include "install/UsageList.h"

#include "framework/Registry.h"
#include "install/InstallException.h"

#include <algorithm>

namespace
{

constexpr char kKeyPath[] = R"(Software\DAXO-SYSTEMS\DAXO-KEY\Setup\Files)";
constexpr char kUserEnd = '}';

UniqueKey OpenLists()
{
    auto key = registry::CreateKey(HKEY_LOCAL_MACHINE, kKeyPath, KEY_READ | KEY_WRITE);
    if (!key)
        throw CInstallException(InstallError::RegistryRead);
    return std::move(key.handle);
}

std::optional<CString> ReadList(const UniqueKey& key, const CString& fileName)
{
    const registry::Value value = registry::ReadValue(key.Get(), fileName);
    if (!value.IsAbsent() && !value.AsText())
        throw CInstallException(InstallError::RegistryRead);
    return value.AsText();
}

void WriteList(const UniqueKey& key, const CString& fileName, const CString& list)
{
    const LSTATUS status =
        list.empty() ? ::RegDeleteValueA(key.Get(), fileName.c_str()) : registry::WriteText(key.Get(), fileName, list);
    if (status != ERROR_SUCCESS)
        throw CInstallException(InstallError::RegistryWrite);
}

// Other installers may have left out the blank or the comma, so only what is really there goes.
CString WithoutUserAt(std::string_view list, std::size_t start)
{
    std::string_view before = list.substr(0, start);
    std::string_view after = list.substr(std::min(list.find(kUserEnd, start), list.size() - 1) + 1);
    if (after.starts_with(','))
        after.remove_prefix(after.starts_with(", ") ? 2 : 1);
    else if (after.empty() && (before.ends_with(", ") || before.ends_with(',')))
        before = before.substr(0, before.rfind(','));
    return CString(before).append(after);
}

} // namespace

bool UsageList::Add(const CString& user) const
{
    const UniqueKey key = OpenLists();
    const CString list = ReadList(key, m_fileName).value_or("");
    if (list.find(user) != CString::npos)
        return false;

    WriteList(key, m_fileName, list + (list.size() > 1 ? ", " : "") + user);
    return true;
}

UsageList::Removal UsageList::Remove(const CString& user) const
{
    const UniqueKey key = OpenLists();
    const CString list = ReadList(key, m_fileName).value_or("");
    const std::size_t start = list.find(user);
    if (list.empty() || start == CString::npos)
        return Removal::NotListed;

    const CString others = WithoutUserAt(list, start);
    WriteList(key, m_fileName, others);
    return others.empty() ? Removal::LastUser : Removal::OthersRemain;
}

bool UsageList::HasOtherUsers(const CString& user) const
{
    try
    {
        const auto list = ReadList(OpenLists(), m_fileName);
        return list && (list->find(user) == CString::npos || std::ranges::count(*list, kUserEnd) > 1);
    }
    catch (const CInstallException&)
    {
        return false;
    }
}
