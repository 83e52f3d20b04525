#pragma once

#include "framework/Flags.h"
#include "framework/Text.h"
#include "framework/UniqueHandle.h"
#include "ui/UfxEventSource.h"
#include "ui/UfxServiceSystem.h"

#include <chrono>
#include <optional>

/// Where a service stands. The order matters: CUfxServiceManager::SetState walks up or down this list.
enum class UfxServiceState : UINT
{
    Unknown,
    FileMissing, ///< Not installed, and its file does not exist.
    NotInstalled,
    Stopped,
    StopPending,
    StartPending,
    Running,
    ContinuePending,
    PausePending,
    Paused,
};

/// One start type, combined with any of the other bits.
enum class UfxServiceFlags : UINT
{
    StartOnDemand = 0,
    StartAutomatic = 1,
    StartSystem = 2,
    StartBoot = 3,
    StartTypeMask = 3,

    Interactive = 0x04,     ///< A Win32 service that may use the desktop.
    KernelDriver = 0x08,    ///< Not a Win32 service. An installed service's own type overrides this.
    EventSource = 0x10,     ///< Registered with the event log for as long as it is installed.
    KeepBinaryPath = 0x20,  ///< An installed service's path does not replace the given one.
    KeepDisplayName = 0x40, ///< Nor does its display name.
};
DECLARE_FLAGS(UfxServiceFlags);

/// The start type of a service's configuration as flags. A disabled service has no such flag: it is started on demand.
UfxServiceFlags UfxStartTypeFlags(DWORD startType);

/// What CUfxServiceManager::Progress is told.
enum class UfxServiceProgress : UINT
{
    Begin = 1,
    End,
    InstallBegin,
    InstallEnd,
    RemoveBegin,
    RemoveEnd,
    StartBegin,
    StartEnd,
    StopBegin,
    StopEnd,
    PauseBegin,
    PauseEnd,
    ContinueBegin,
    ContinueEnd,
    WaitBegin,
    Waiting,
    WaitEnd,
    Reinstall,
};

/// Brings one kernel driver or Win32 service, on this computer or another, into the state that the caller asks for.
/// Failures raise a CUfxException that names the service. Outside the NT family there are no services: installing
/// and controlling succeed without doing anything.
class CUfxServiceManager
{
public:
    /// `system` must outlive the manager.
    explicit CUfxServiceManager(CUfxServiceSystem& system = CUfxServiceSystem::Real()) : m_system(system) {}
    virtual ~CUfxServiceManager() = default;

    /// Chooses the service; nothing is opened yet. An empty computer name is this computer. A binary path without a
    /// folder lies in the system folder or, for a driver, in its "drivers". The time-out limits each wait for a
    /// pending state.
    void Attach(CString serviceName, CString binaryPath, CString displayName, const CString& computerName,
                UfxServiceFlags flags, std::chrono::seconds timeout);

    /// For systems on which the right to load drivers cannot be relied on.
    void SkipDriverRightTest(bool skip = true) { m_skipDriverRightTest = skip; }

    /// Asks Windows once after Attach; from then on the state follows the steps of SetState alone.
    UfxServiceState GetState();

    /// Installs, starts, pauses, continues, stops and removes until the service is NotInstalled, Stopped, Running or
    /// Paused. With `reinstall` an installed service is removed first. Returns the state found, or Unknown when
    /// Progress declined to begin.
    UfxServiceState SetState(UfxServiceState target, bool reinstall);

    // The single steps. They return false when Progress has declined, and leave the remembered state alone.
    bool Install();
    bool Remove();
    bool Control(UfxServiceControl control);

    /// Takes over the type, path and display name of the service if it is installed. Acts once after Attach.
    void QueryConfig();

    /// The installed service's start type as Windows has it, SERVICE_DISABLED included, and its change. Both raise
    /// if the service is not installed.
    DWORD QueryStartType();
    void ChangeStartType(DWORD startType);

    /// The path for the service's configuration. One below the Windows folder is given relative to that, or else
    /// starts with "%SystemRoot%".
    CString GetBinaryPath(bool relative) const;

    /// How messages name the service: "\"name\" driver (path)".
    CString GetContextText();

    /// Membership of the Administrators group, also where the group is disabled; Windows makes the real check.
    bool IsAdministrator() const { return m_system.IsAdministrator(); }
    bool HasDriverPrivilege() const;

protected:
    /// Told of every step; false cancels the running operation. End follows every Begin, also after a failure.
    virtual bool Progress(UfxServiceProgress progress);

    /// Raises the message with the service, the thread's last error and the extra text as its inserts.
    [[noreturn]] void ThrowError(UINT code, const CString& extraText = {});
    [[noreturn]] void ThrowError(UINT code, UINT extraTextId);

private:
    /// A handle that is kept for as long as its rights suffice.
    struct Access
    {
        UniqueService handle;
        DWORD rights = 0;

        bool Allows(DWORD wanted) const { return handle && (rights & wanted) == wanted; }
    };

    [[noreturn]] void Raise(UINT code, DWORD osError, const CString& extraText = {});

    bool IsDriver() const;
    CString GetShownName() const;
    CString GetDriverFile(const CString& path) const;

    bool TryManager(DWORD rights);
    bool TryService(DWORD rights);
    void NeedManager(DWORD rights);
    void NeedService(DWORD rights);
    void NeedInstalledService(DWORD rights);

    SERVICE_STATUS QueryStatus();
    bool AwaitState(UfxServiceControl control, std::chrono::milliseconds start);
    void ChangeState(UfxServiceState target, bool removeFirst);
    bool WalkTo(UfxServiceState target);
    std::optional<UfxServiceState> StepTowards(UfxServiceState target);

    CUfxServiceSystem& m_system;
    bool m_isNT = false;
    bool m_skipDriverRightTest = false;
    bool m_configQueried = false;
    UfxServiceState m_state = UfxServiceState::Unknown;
    UfxServiceFlags m_flags{};
    std::chrono::seconds m_timeout{};
    CString m_serviceName;
    CString m_binaryPath;
    CString m_displayName;
    CString m_computerPrefix;
    CUfxEventSource m_eventSource;
    Access m_manager;
    Access m_service;
};
