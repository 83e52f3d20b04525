#include "ui/UfxServiceManager.h"

#include "framework/Bytes.h"
#include "framework/DriverPath.h"
#include "resources/ErrorIds.h"
#include "resources/UiIds.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"
#include "ui/UfxResources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace
{

using State = UfxServiceState;
using Step = UfxServiceProgress;

constexpr std::chrono::seconds kPollInterval{1};
constexpr const char* kAdminShare = R"(\admin$)"; // Another computer's Windows folder.
constexpr const char* kNoText = "?";

struct ControlRule
{
    DWORD rights;
    DWORD pendingState;
    DWORD finalState;
    Step begin;
    Step end;
    UINT error;
};

const ControlRule& RuleFor(UfxServiceControl control)
{
    // In the order of UfxServiceControl.
    static constexpr auto kRules = std::to_array<ControlRule>({
        {SERVICE_START, SERVICE_START_PENDING, SERVICE_RUNNING, Step::StartBegin, Step::StartEnd,
         IDS_ERR_SERVICE_START},
        {SERVICE_STOP, SERVICE_STOP_PENDING, SERVICE_STOPPED, Step::StopBegin, Step::StopEnd, IDS_ERR_SERVICE_STOP},
        {SERVICE_PAUSE_CONTINUE, SERVICE_PAUSE_PENDING, SERVICE_PAUSED, Step::PauseBegin, Step::PauseEnd,
         IDS_ERR_SERVICE_PAUSE},
        {SERVICE_PAUSE_CONTINUE, SERVICE_CONTINUE_PENDING, SERVICE_RUNNING, Step::ContinueBegin, Step::ContinueEnd,
         IDS_ERR_SERVICE_CONTINUE},
    });
    return kRules.at(ToUnderlying(control));
}

State ToState(DWORD windowsState)
{
    switch (windowsState)
    {
    case SERVICE_STOP_PENDING:
        return State::StopPending;
    case SERVICE_START_PENDING:
        return State::StartPending;
    case SERVICE_RUNNING:
        return State::Running;
    case SERVICE_CONTINUE_PENDING:
        return State::ContinuePending;
    case SERVICE_PAUSE_PENDING:
        return State::PausePending;
    case SERVICE_PAUSED:
        return State::Paused;
    default:
        return State::Stopped;
    }
}

// The state in which a service ends if it is left alone.
State Settled(State state)
{
    switch (state)
    {
    case State::StopPending:
        return State::Stopped;
    case State::StartPending:
    case State::ContinuePending:
        return State::Running;
    case State::PausePending:
        return State::Paused;
    default:
        return state;
    }
}

DWORD ServiceType(UfxServiceFlags flags)
{
    if (HasAny(flags, UfxServiceFlags::KernelDriver))
        return SERVICE_KERNEL_DRIVER;
    return SERVICE_WIN32_OWN_PROCESS | (HasAny(flags, UfxServiceFlags::Interactive) ? SERVICE_INTERACTIVE_PROCESS : 0);
}

// In the order of the start type flags.
constexpr auto kStartTypes =
    std::to_array<DWORD>({SERVICE_DEMAND_START, SERVICE_AUTO_START, SERVICE_SYSTEM_START, SERVICE_BOOT_START});

DWORD StartType(UfxServiceFlags flags)
{
    return kStartTypes.at(ToUnderlying(flags & UfxServiceFlags::StartTypeMask));
}

struct InstalledConfig
{
    DWORD startType;
    bool isDriver;
    CString binaryPath;
    CString displayName;
};

std::optional<InstalledConfig> ReadConfig(SC_HANDLE service)
{
    // The most that Windows ever needs for the record and its texts.
    constexpr DWORD kMaxConfigSize = 8 * 1024;

    Bytes buffer(kMaxConfigSize);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
    if (DWORD needed = 0; !::QueryServiceConfigA(service, config, kMaxConfigSize, &needed))
        return std::nullopt;

    return InstalledConfig{
        .startType = config->dwStartType,
        .isDriver = (config->dwServiceType & SERVICE_KERNEL_DRIVER) != 0,
        .binaryPath = FromStoredDriverPath(config->lpBinaryPathName ? config->lpBinaryPathName : ""),
        .displayName = config->lpDisplayName ? config->lpDisplayName : "",
    };
}

CString FirstFilled(const CString& text, const CString& substitute)
{
    return text.empty() ? substitute : text;
}

} // namespace

UfxServiceFlags UfxStartTypeFlags(DWORD startType)
{
    const auto* const found = std::ranges::find(kStartTypes, startType);
    return found == kStartTypes.end() ? UfxServiceFlags::StartOnDemand
                                      : static_cast<UfxServiceFlags>(found - kStartTypes.begin());
}

void CUfxServiceManager::Attach(CString serviceName, CString binaryPath, CString displayName,
                                const CString& computerName, UfxServiceFlags flags, std::chrono::seconds timeout)
{
    m_service = {};
    m_manager = {};
    m_state = State::Unknown;
    m_configQueried = false;
    m_isNT = m_system.GetOsVersion().isNT;
    m_serviceName = std::move(serviceName);
    m_binaryPath = std::move(binaryPath);
    m_displayName = std::move(displayName);
    m_flags = flags;
    m_timeout = timeout;

    const bool local = computerName.empty() || EqualsNoCase(computerName, UfxGetComputerPath(false));
    if (!local && !m_isNT)
        UfxThrowException(IDS_ERR_REMOTE_NOT_SUPPORTED);
    m_computerPrefix = local ? "" : R"(\\)" + computerName;

    if (!m_binaryPath.empty())
        m_binaryPath = GetDriverFile(m_binaryPath);
    m_eventSource = {GetShownName(), m_computerPrefix, m_binaryPath, IsDriver()};
}

UfxServiceState CUfxServiceManager::GetState()
{
    if (m_state != State::Unknown)
        return m_state;

    QueryConfig();
    // Other users are left with the handle of QueryConfig, if any: for them an installed service ends in an error,
    // which is better than passing for one that is not installed.
    if (m_isNT && IsAdministrator())
        NeedService(SERVICE_QUERY_STATUS);

    if (m_service.handle)
        m_state = ToState(QueryStatus().dwCurrentState);
    else
        m_state = UfxFileExists(m_binaryPath) ? State::NotInstalled : State::FileMissing;
    return m_state;
}

UfxServiceState CUfxServiceManager::SetState(UfxServiceState target, bool reinstall)
{
    if (target < State::NotInstalled || target > State::Paused || target != Settled(target))
        UfxThrowException(IDS_ERR_INTERNAL);

    State previous = State::Unknown;
    try
    {
        if (Progress(Step::Begin))
        {
            previous = GetState();
            if (target != previous || reinstall)
                ChangeState(target, reinstall && target >= State::Stopped && previous >= State::Stopped);
        }
    }
    catch (...)
    {
        Progress(Step::End);
        throw;
    }
    Progress(Step::End);
    return previous;
}

bool CUfxServiceManager::Install()
{
    if (!m_isNT)
        return true;
    if (!Progress(Step::InstallBegin))
        return false;

    NeedManager(SC_MANAGER_CREATE_SERVICE);
    const CString path = IsDriver() ? ToStoredDriverPath(GetBinaryPath(true)) : GetBinaryPath(false);
    m_service = {UniqueService(::CreateServiceA(m_manager.handle.Get(), m_serviceName.c_str(), GetShownName().c_str(),
                                                0, ServiceType(m_flags), StartType(m_flags), SERVICE_ERROR_NORMAL,
                                                path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr))};
    if (!m_service.handle)
        ThrowError(IDS_ERR_SERVICE_INSTALL);

    if (HasAny(m_flags, UfxServiceFlags::EventSource))
        UfxRegisterEventSource(m_eventSource);
    return Progress(Step::InstallEnd);
}

bool CUfxServiceManager::Remove()
{
    if (!m_isNT)
        UfxThrowException1(IDS_ERR_NEEDS_WINDOWS_NT, "4.00");

    NeedService(DELETE);
    if (!Progress(Step::RemoveBegin))
        return false;

    if (!::DeleteService(m_service.handle.Get()))
        ThrowError(IDS_ERR_SERVICE_REMOVE);
    // The service is gone only when its last handle is.
    m_service = {};

    if (HasAny(m_flags, UfxServiceFlags::EventSource))
        UfxRemoveEventSource(m_eventSource);
    return Progress(Step::RemoveEnd);
}

bool CUfxServiceManager::Control(UfxServiceControl control)
{
    if (!m_isNT)
        return true;

    const ControlRule& rule = RuleFor(control);
    NeedService(rule.rights | SERVICE_QUERY_STATUS);
    if (!Progress(rule.begin))
        return false;

    const auto start = m_system.Now();
    if (!m_system.SendControl(m_service.handle.Get(), control))
        ThrowError(rule.error);
    return AwaitState(control, start) && Progress(rule.end);
}

void CUfxServiceManager::QueryConfig()
{
    if (!m_isNT || std::exchange(m_configQueried, true))
        return;
    if (!TryManager(SC_MANAGER_CONNECT) || !TryService(SERVICE_QUERY_CONFIG))
        return;
    const std::optional<InstalledConfig> config = ReadConfig(m_service.handle.Get());
    if (!config)
        return;

    SetFlags(m_flags, UfxServiceFlags::KernelDriver, config->isDriver);
    if (!HasAny(m_flags, UfxServiceFlags::KeepBinaryPath))
        m_binaryPath = GetDriverFile(FirstFilled(config->binaryPath, m_serviceName));
    if (!HasAny(m_flags, UfxServiceFlags::KeepDisplayName))
        m_displayName = FirstFilled(config->displayName, m_displayName);
}

DWORD CUfxServiceManager::QueryStartType()
{
    NeedInstalledService(SERVICE_QUERY_CONFIG);
    const std::optional<InstalledConfig> config = ReadConfig(m_service.handle.Get());
    if (!config)
        ThrowError(IDS_ERR_SERVICE_ACCESS);
    return config->startType;
}

void CUfxServiceManager::ChangeStartType(DWORD startType)
{
    NeedInstalledService(SERVICE_CHANGE_CONFIG);
    if (!::ChangeServiceConfigA(m_service.handle.Get(), SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        ThrowError(IDS_ERR_SERVICE_ACCESS);
}

CString CUfxServiceManager::GetBinaryPath(bool relative) const
{
    const CString root = (m_computerPrefix.empty() ? UfxGetWindowsDir() : m_computerPrefix + kAdminShare) + '\\';
    if (!m_isNT || !EqualsNoCase(m_binaryPath.substr(0, root.size()), root))
        return m_binaryPath;
    return (relative ? "" : R"(%SystemRoot%\)") + m_binaryPath.substr(root.size());
}

CString CUfxServiceManager::GetContextText()
{
    QueryConfig();
    return UfxFormatPlaceholders(UfxLoadString(IsDriver() ? IDS_DRIVER_CONTEXT : IDS_SERVICE_CONTEXT),
                                 {GetShownName(), FirstFilled(m_binaryPath, kNoText)});
}

bool CUfxServiceManager::HasDriverPrivilege() const
{
    if (m_skipDriverRightTest || !m_isNT || m_system.HasDriverPrivilege(m_computerPrefix))
        return true;
    if (!m_system.HasDriverPrivilege({}))
        return false;

    std::puts("\n"
              "You have no right to start kernel driver on the remote\n"
              "computer, but you have local right - we will try it\n"
              "nevertheless!\n");
    return true;
}

bool CUfxServiceManager::Progress(UfxServiceProgress /*progress*/)
{
    return true;
}

void CUfxServiceManager::ThrowError(UINT code, const CString& extraText)
{
    Raise(code, ::GetLastError(), extraText);
}

void CUfxServiceManager::ThrowError(UINT code, UINT extraTextId)
{
    const DWORD osError = ::GetLastError();
    Raise(code, osError, UfxLoadString(extraTextId));
}

void CUfxServiceManager::Raise(UINT code, DWORD osError, const CString& extraText)
{
    UfxThrowException3(code, GetContextText(), std::to_string(osError), FirstFilled(extraText, kNoText));
}

bool CUfxServiceManager::IsDriver() const
{
    return HasAny(m_flags, UfxServiceFlags::KernelDriver);
}

// Never empty: an empty name would collide with that of another service, or stand for a whole event log.
CString CUfxServiceManager::GetShownName() const
{
    return FirstFilled(m_displayName, m_serviceName);
}

CString CUfxServiceManager::GetDriverFile(const CString& path) const
{
    CString file = UfxSetDefaultExtension(path, IsDriver() ? ".sys" : ".exe");
    if (!UfxGetPathPart(file, UfxPathPart::Location).empty())
        return file;

    CString folder = m_computerPrefix.empty() ? UfxGetSystemDir() : m_computerPrefix + kAdminShare + R"(\system32)";
    if (m_isNT && IsDriver())
        folder = UfxAppendPath(folder, "drivers");
    return UfxAppendPath(folder, file);
}

bool CUfxServiceManager::TryManager(DWORD rights)
{
    if (!m_manager.Allows(rights))
        m_manager = {m_system.OpenManager(m_computerPrefix, rights), rights};
    return m_manager.Allows(rights);
}

bool CUfxServiceManager::TryService(DWORD rights)
{
    if (!m_service.Allows(rights))
        m_service = {UniqueService(::OpenServiceA(m_manager.handle.Get(), m_serviceName.c_str(), rights)), rights};
    return m_service.Allows(rights);
}

void CUfxServiceManager::NeedManager(DWORD rights)
{
    if (!TryManager(rights))
        ThrowError(IDS_ERR_SERVICE_MANAGER_ACCESS);
}

// A service that does not exist is no error here; it leaves the handle empty.
void CUfxServiceManager::NeedService(DWORD rights)
{
    NeedManager(SC_MANAGER_CONNECT);
    if (!TryService(rights) && ::GetLastError() != ERROR_SERVICE_DOES_NOT_EXIST)
        ThrowError(IDS_ERR_SERVICE_ACCESS);
}

void CUfxServiceManager::NeedInstalledService(DWORD rights)
{
    NeedService(rights);
    if (!m_service.handle)
        Raise(IDS_ERR_SERVICE_ACCESS, ERROR_SERVICE_DOES_NOT_EXIST);
}

SERVICE_STATUS CUfxServiceManager::QueryStatus()
{
    const std::optional<SERVICE_STATUS> status = m_system.QueryStatus(m_service.handle.Get());
    if (!status)
        ThrowError(IDS_ERR_SERVICE_ACCESS);
    return *status;
}

bool CUfxServiceManager::AwaitState(UfxServiceControl control, std::chrono::milliseconds start)
{
    const ControlRule& rule = RuleFor(control);

    SERVICE_STATUS status = QueryStatus();
    bool waited = false;
    while (status.dwCurrentState == rule.pendingState)
    {
        if (!Progress(std::exchange(waited, true) ? Step::Waiting : Step::WaitBegin))
            return false;
        if (m_system.Now() - start > m_timeout)
            break;
        m_system.Sleep(kPollInterval);
        status = QueryStatus();
    }
    if (waited && !Progress(Step::WaitEnd))
        return false;

    if (status.dwCurrentState == rule.pendingState)
        Raise(rule.error, ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
    if (status.dwCurrentState != rule.finalState)
        Raise(rule.error, status.dwWin32ExitCode);
    return true;
}

void CUfxServiceManager::ChangeState(UfxServiceState target, bool removeFirst)
{
    if (removeFirst && !Progress(Step::Reinstall))
        return;
    if (!HasDriverPrivilege())
        Raise(IDS_ERR_SERVICE_RIGHTS, ERROR_PRIVILEGE_NOT_HELD);

    if (!removeFirst || WalkTo(State::NotInstalled))
        WalkTo(target);
}

bool CUfxServiceManager::WalkTo(UfxServiceState target)
{
    while (Settled(m_state) != target)
    {
        const std::optional<State> reached = StepTowards(target);
        if (!reached)
            return false;
        m_state = *reached;
    }
    return true;
}

// Returns the state reached; none when Progress has declined.
std::optional<UfxServiceState> CUfxServiceManager::StepTowards(UfxServiceState target)
{
    const auto reach = [](State state, bool done) { return done ? std::optional(state) : std::nullopt; };

    switch (m_state)
    {
    case State::FileMissing:
        Raise(IDS_ERR_SERVICE_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND, m_binaryPath);
    case State::NotInstalled:
        return reach(State::Stopped, Install());
    case State::Stopped:
        if (target < m_state)
            return reach(State::NotInstalled, Remove());
        return reach(State::Running, Control(UfxServiceControl::Start));
    case State::Running:
        if (target < m_state)
            return reach(State::Stopped, Control(UfxServiceControl::Stop));
        return reach(State::Paused, Control(UfxServiceControl::Pause));
    case State::Paused:
        return reach(State::Running, Control(UfxServiceControl::Continue));
    default:
        Raise(IDS_ERR_SERVICE_BUSY, ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
    }
}
