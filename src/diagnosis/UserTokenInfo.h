#pragma once

#include "framework/Text.h"
#include "framework/UniqueHandle.h"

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

    std::optional<Account> GetUserDomain();

    /// These leave out what has no name, and list what is disabled too.
    std::optional<Names> ListGroups();
    std::optional<Names> ListPrivileges();

    bool HasPrivilege(std::string_view name);
    static bool IsAdministrator();

private:
    HANDLE Token();

    UniqueKernelHandle m_token;
};
