#include "ui/UfxServiceSystem.h"

#include "framework/AccessToken.h"
#include "framework/Flags.h"

#include <algorithm>

CUfxServiceSystem& CUfxServiceSystem::Real()
{
    static CUfxServiceSystem system;
    return system;
}

CUfxOsVersion CUfxServiceSystem::GetOsVersion() const
{
    return {};
}

bool CUfxServiceSystem::IsAdministrator() const
{
    return IsUserInAdministrators();
}

bool CUfxServiceSystem::HasDriverPrivilege(const CString& computerPrefix) const
{
    const std::vector<CString> names = ReadPrivilegeNames(OpenOwnProcessToken().Get(), computerPrefix);
    return std::ranges::find(names, SE_LOAD_DRIVER_NAME) != names.end();
}

UniqueService CUfxServiceSystem::OpenManager(const CString& computerPrefix, DWORD rights)
{
    return UniqueService(::OpenSCManagerA(computerPrefix.c_str(), nullptr, rights));
}

bool CUfxServiceSystem::SendControl(SC_HANDLE service, UfxServiceControl control)
{
    if (control == UfxServiceControl::Start)
        return ::StartServiceA(service, 0, nullptr) != FALSE;

    SERVICE_STATUS status{};
    return ::ControlService(service, ToUnderlying(control), &status) != FALSE;
}

std::optional<SERVICE_STATUS> CUfxServiceSystem::QueryStatus(SC_HANDLE service)
{
    SERVICE_STATUS status{};
    if (!::QueryServiceStatus(service, &status))
        return std::nullopt;
    return status;
}

std::chrono::milliseconds CUfxServiceSystem::Now() const
{
    return std::chrono::milliseconds(::GetTickCount64());
}

void CUfxServiceSystem::Sleep(std::chrono::milliseconds duration)
{
    ::Sleep(static_cast<DWORD>(duration.count()));
}
