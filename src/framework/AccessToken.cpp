#include "framework/AccessToken.h"

#include <algorithm>
#include <array>
#include <span>

namespace
{

UniqueKernelHandle OpenEffectiveToken()
{
    UniqueKernelHandle token;
    if (!::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, FALSE, token.Put()) && ::GetLastError() == ERROR_NO_TOKEN)
        return OpenOwnProcessToken();
    return token;
}

} // namespace

UniqueKernelHandle OpenOwnProcessToken()
{
    UniqueKernelHandle token;
    ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Put());
    return token;
}

Bytes ReadTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass)
{
    DWORD size = 0;
    if (::GetTokenInformation(token, informationClass, nullptr, 0, &size) ||
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};

    Bytes record(size);
    if (!::GetTokenInformation(token, informationClass, record.data(), size, &size))
        return {};
    return record;
}

std::vector<CString> ReadPrivilegeNames(HANDLE token, const CString& computer)
{
    Bytes record = ReadTokenInformation(token, TokenPrivileges);
    if (record.empty())
        return {};

    auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(record.data());
    std::vector<CString> names;
    for (LUID_AND_ATTRIBUTES& privilege : std::span(privileges->Privileges, privileges->PrivilegeCount))
    {
        std::array<char, MAX_PATH> name{};
        auto size = static_cast<DWORD>(name.size());
        if (::LookupPrivilegeNameA(computer.empty() ? nullptr : computer.c_str(), &privilege.Luid, name.data(), &size))
            names.emplace_back(name.data());
    }
    return names;
}

bool IsUserInAdministrators()
{
    const Bytes record = ReadTokenInformation(OpenEffectiveToken().Get(), TokenGroups);
    if (record.empty())
        return false;

    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(record.data());
    return std::ranges::any_of(std::span(groups->Groups, groups->GroupCount), [](const SID_AND_ATTRIBUTES& group) {
        return ::IsWellKnownSid(group.Sid, WinBuiltinAdministratorsSid) != FALSE;
    });
}
