#include "diagnosis/UserTokenInfo.h"

#include "framework/AccessToken.h"

#include <algorithm>
#include <span>

namespace
{

std::optional<CUserTokenInfo::Account> LookUpAccount(PSID sid)
{
    DWORD nameSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use = {};
    ::LookupAccountSidA(nullptr, sid, nullptr, &nameSize, nullptr, &domainSize, &use);
    if (nameSize == 0)
        return std::nullopt;

    CString name(nameSize, '\0');
    CString domain(domainSize, '\0');
    if (!::LookupAccountSidA(nullptr, sid, name.data(), &nameSize, domain.data(), &domainSize, &use))
        return std::nullopt;
    return CUserTokenInfo::Account{name.substr(0, name.find('\0')), domain.substr(0, domain.find('\0'))};
}

} // namespace

std::optional<CUserTokenInfo::Account> CUserTokenInfo::GetUserDomain()
{
    const HANDLE token = Token();
    if (!token)
        return std::nullopt;
    const Bytes record = ReadTokenInformation(token, TokenUser);
    const auto user = ReadRecord<TOKEN_USER>(record);
    return user ? LookUpAccount(user->User.Sid) : std::nullopt;
}

std::optional<CUserTokenInfo::Names> CUserTokenInfo::ListGroups()
{
    const HANDLE token = Token();
    if (!token)
        return std::nullopt;
    const Bytes record = ReadTokenInformation(token, TokenGroups);
    if (record.empty())
        return std::nullopt;

    Names names;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(record.data());
    for (const SID_AND_ATTRIBUTES& group : std::span(groups->Groups, groups->GroupCount))
    {
        if (const auto account = LookUpAccount(group.Sid))
            names.push_back(account->name);
    }
    return names;
}

std::optional<CUserTokenInfo::Names> CUserTokenInfo::ListPrivileges()
{
    const HANDLE token = Token();
    if (!token || ReadTokenInformation(token, TokenPrivileges).empty())
        return std::nullopt;
    return ReadPrivilegeNames(token);
}

bool CUserTokenInfo::HasPrivilege(std::string_view name)
{
    const HANDLE token = Token();
    return token && std::ranges::count(ReadPrivilegeNames(token), name) != 0;
}

bool CUserTokenInfo::IsAdministrator()
{
    return IsUserInAdministrators();
}

HANDLE CUserTokenInfo::Token()
{
    if (!m_openError)
    {
        m_token = m_openToken();
        m_openError = m_token ? ERROR_SUCCESS : ::GetLastError();
    }
    if (!m_token)
        ::SetLastError(*m_openError);
    return m_token.Get();
}
