#pragma once

#include "framework/Text.h"
#include "framework/UniqueHandle.h"
#include "framework/Win32.h"
#include "ui/UfxOsVersion.h"

#include <chrono>
#include <optional>

/// The values of Stop, Pause and Continue are the control codes of Windows.
enum class UfxServiceControl : DWORD
{
    Start = 0,
    Stop = SERVICE_CONTROL_STOP,
    Pause = SERVICE_CONTROL_PAUSE,
    Continue = SERVICE_CONTROL_CONTINUE,
};

/// What CUfxServiceManager learns from its surroundings: the system, the user's rights, the service's behaviour and
/// the time. This class asks Windows; a derived one can stand for another system. A failure sets the last error.
///
/// A computer prefix is "\\name", or empty for this computer.
class CUfxServiceSystem
{
public:
    virtual ~CUfxServiceSystem() = default;

    /// The running Windows.
    static CUfxServiceSystem& Real();

    virtual CUfxOsVersion GetOsVersion() const;
    virtual bool IsAdministrator() const;
    /// Whether the process holds the right to load drivers, as that computer names it.
    virtual bool HasDriverPrivilege(const CString& computerPrefix) const;

    virtual UniqueService OpenManager(const CString& computerPrefix, DWORD rights);
    [[nodiscard]] virtual bool SendControl(SC_HANDLE service, UfxServiceControl control);
    virtual std::optional<SERVICE_STATUS> QueryStatus(SC_HANDLE service);

    virtual std::chrono::milliseconds Now() const;
    virtual void Sleep(std::chrono::milliseconds duration);
};
