#pragma once

// What the installer leaves in the Wine prefix.

#include "framework/UniqueHandle.h"
#include "support/RegistryValues.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test
{

/// The installer's entry in a usage list, and that of some other program.
inline const std::string kOwnUser = "{00060000-0000-1004-8002-0000D7E2A94B}";
inline const std::string kOtherUser = "{11111111-2222-3333-4444-555555555555}";

Key UsageLists();

std::string SystemPath(const std::string& name);
std::string WindowsPath(const std::string& name);

struct ServiceInfo
{
    DWORD startType;
    bool running;

    bool operator==(const ServiceInfo&) const = default;

    friend void PrintTo(const ServiceInfo& service, std::ostream* out)
    {
        *out << "start type " << service.startType << (service.running ? ", running" : ", stopped");
    }
};

/// The kernel driver's service; none if it does not exist.
std::optional<ServiceInfo> KernelDriverService();

/// The paths that Windows is to delete or rename at the next restart, in its own form ("\\??\\C:\\x" for a file,
/// empty for no new name).
std::vector<std::string> RestartOperations();

/// Gives the kernel driver's file this service, or none.
void SetKernelDriverService(const std::optional<ServiceInfo>& service);

/// Unlocks the kernel driver's file.
void StopKernelDriver();

/// The device of a virtual device driver that an older installation has left loaded, while the object lives. It
/// answers with the version of support/LoadedVxd.h.
class LoadedVxd
{
public:
    LoadedVxd();
    LoadedVxd(const LoadedVxd&) = delete;
    LoadedVxd& operator=(const LoadedVxd&) = delete;
    ~LoadedVxd();

    /// From now on the device answers with the first `bytes` of the version's 8, yet reports success.
    void AnswerWith(DWORD bytes) const;

private:
    UniqueService m_service;
};

/// `contents` in the format of packed installation files.
std::string Packed(std::string_view contents);

} // namespace test
