#include "diagnosis/SystemReport.h"

#include "diagnosis/UserTokenInfo.h"
#include "framework/SystemError.h"

#include <lmcons.h>

#include <array>

namespace
{

/// `format` with the number and the text of the thread's last error.
CString DescribeLastError(const char* format = "Error: %ld, %s")
{
    const DWORD error = ::GetLastError();
    return Printf(format, error, SystemErrorText(error).value_or(""));
}

void ReportNames(ReportFile& report, const char* key, const char* errorKey,
                 const std::optional<CUserTokenInfo::Names>& names)
{
    CString list;
    if (names)
    {
        for (const CString& name : *names)
            list += (list.empty() ? "" : ";") + name;
    }
    else
    {
        report.ReportWriteString(errorKey, DescribeLastError());
    }
    report.ReportWriteString(key, list);
}

void ReportAccount(ReportFile& report, CUserTokenInfo& token)
{
    const auto account = token.GetUserDomain();
    if (!account)
        report.ReportWriteString("GetUserName", DescribeLastError());
    report.ReportWriteString("Username", account ? account->name : "");
    report.ReportWriteString("Domain", account ? account->domain : "");

    ReportNames(report, "Groups", "ListGroups", token.ListGroups());
    ReportNames(report, "Privileges", "ListPrivileges", token.ListPrivileges());
}

void ReportPermissions(ReportFile& report, CUserTokenInfo& token)
{
    report.SetSection("Permissions");
    report.ReportWriteString("Driver", token.HasPrivilege(SE_LOAD_DRIVER_NAME)
                                           ? "User can install kernel driver."
                                           : "User has no right to install kernel driver.");
    report.ReportWriteString("Administrator", CUserTokenInfo::IsAdministrator() ? "User has administrator rights."
                                                                                : "User has NOT administrator rights.");
}

void ReportServiceAccess(ReportFile& report)
{
    report.SetSection("RegistryAccess");
    const UniqueService manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    report.ReportWriteString("ServiceManager",
                             manager ? "Access to Service Manager succeeded."
                                     : DescribeLastError("Unable to access Service Manager, error = %ld %s"));

    // A service that is not ours, and that most computers have.
    const UniqueService service(::OpenServiceA(manager.Get(), "Floppy", SERVICE_ALL_ACCESS));
    if (service)
        report.ReportWriteString("Service", "Access to service (FLOPPY) succeeded.");
    else if (::GetLastError() != ERROR_SERVICE_DOES_NOT_EXIST)
        report.ReportWriteString("Service", DescribeLastError("Unable to access service, error = %ld %s"));
}

} // namespace

void ReportUserInfo(ReportFile& report, const dxs::SystemInfo& system)
{
    report.SetSection("UserInfo");
    if (!system.IsNT())
    {
        std::array<char, 2 * UNLEN> name{};
        DWORD size = name.size();
        report.ReportWriteString("Username", ::GetUserNameA(name.data(), &size) ? name.data() : "<unknown>");
        return;
    }

    CUserTokenInfo token;
    ReportAccount(report, token);
    ReportPermissions(report, token);
    ReportServiceAccess(report);
}
