#pragma once

#include "framework/AccessToken.h"
#include "framework/Text.h"
#include "framework/UniqueHandle.h"

#include <functional>
#include <optional>
#include <vector>

/// The account under which this process runs. After an empty answer, the thread's last error has the reason.
class CUserTokenInfo
{
public:
    struct Account
    {
        CString name;
        CString domain;
    };
    using Names = std::vector<CString>;

    /// Gives the token for the queries, or an empty handle with the reason in the thread's last error.
    using TokenOpener = std::function<UniqueKernelHandle()>;

    explicit CUserTokenInfo(TokenOpener openToken = OpenOwnProcessToken) : m_openToken(std::move(openToken)) {}

    std::optional<Account> GetUserDomain();

    /// These leave out what has no name, and list what is disabled too.
    std::optional<Names> ListGroups();
    std::optional<Names> ListPrivileges();

    bool HasPrivilege(std::string_view name);
    static bool IsAdministrator();

private:
    /// Opens the token at the first call only. Empty, with the open's error as the last error, when it did not open.
    HANDLE Token();

    TokenOpener m_openToken;
    UniqueKernelHandle m_token;
    std::optional<DWORD> m_openError; ///< Once the token has been asked for.
};
