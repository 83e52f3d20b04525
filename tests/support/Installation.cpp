#include "support/Installation.h"

#include "framework/DriverPath.h"
#include "framework/SystemPaths.h"
#include "support/Files.h"
#include "support/LoadedVxd.h"
#include "support/Stage.h"

#include <chrono>

namespace test
{
namespace
{

UniqueService OpenKernelDriver()
{
    const UniqueService manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    return UniqueService(::OpenServiceA(manager.Get(), "DARADIV", SERVICE_ALL_ACCESS));
}

} // namespace

Key UsageLists()
{
    return MachineKey("Setup\\Files");
}

std::string SystemPath(const std::string& name)
{
    return SystemFolder() + "\\" + name;
}

std::string WindowsPath(const std::string& name)
{
    return WindowsFolder() + "\\" + name;
}

std::optional<ServiceInfo> KernelDriverService()
{
    const UniqueService service = OpenKernelDriver();
    if (!service)
        return std::nullopt;

    // Room for the texts that follow the record.
    QUERY_SERVICE_CONFIGA config[32] = {};
    DWORD size = 0;
    ::QueryServiceConfigA(service.Get(), config, sizeof(config), &size);
    SERVICE_STATUS status = {};
    ::QueryServiceStatus(service.Get(), &status);
    return ServiceInfo{config[0].dwStartType, status.dwCurrentState == SERVICE_RUNNING};
}

std::vector<std::string> RestartOperations()
{
    const registry::Value value = Key(HKEY_LOCAL_MACHINE, R"(SYSTEM\CurrentControlSet\Control\Session Manager)")
                                      .Value("PendingFileRenameOperations");
    std::vector<std::string> paths;
    for (std::size_t start = 0; start < value.data.size();)
    {
        const std::string_view rest(reinterpret_cast<const char*>(value.data.data()) + start,
                                    value.data.size() - start);
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        paths.emplace_back(rest.substr(0, end));
        start += end + 1;
    }
    return paths;
}

void SetKernelDriverService(const std::optional<ServiceInfo>& wanted)
{
    StopKernelDriver();
    const UniqueService manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    UniqueService service(::OpenServiceA(manager.Get(), "DARADIV", SERVICE_ALL_ACCESS));
    if (!wanted)
    {
        ::DeleteService(service.Get());
        return;
    }

    if (service)
    {
        ::ChangeServiceConfigA(service.Get(), SERVICE_NO_CHANGE, wanted->startType, SERVICE_NO_CHANGE, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    else
    {
        const CString path = ToStoredDriverPath(R"(system32\drivers\DARADIV64.SYS)");
        service.Reset(::CreateServiceA(manager.Get(), "DARADIV", "DAXO-KEY Kernel Driver", SERVICE_ALL_ACCESS,
                                       SERVICE_KERNEL_DRIVER, wanted->startType, SERVICE_ERROR_NORMAL, path.c_str(),
                                       nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    if (wanted->running)
        ::StartServiceA(service.Get(), 0, nullptr);
}

void StopKernelDriver()
{
    SERVICE_STATUS status = {};
    ::ControlService(OpenKernelDriver().Get(), SERVICE_CONTROL_STOP, &status);
}

LoadedVxd::LoadedVxd()
{
    constexpr char kName[] = "LoadedVxd";
    const std::string file = SystemPath("DRIVERS\\LoadedVxd.sys");
    if (!::CopyFileA(BuiltFile("tests/support/LoadedVxd.sys").c_str(), file.c_str(), FALSE))
        throw DriverError("the stand-in for a loaded virtual device driver could not be copied");
    const UniqueService manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    const CString path = ToStoredDriverPath(R"(system32\drivers\LoadedVxd.sys)");
    m_service.Reset(::CreateServiceA(manager.Get(), kName, kName, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                     SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, path.c_str(), nullptr, nullptr,
                                     nullptr, nullptr, nullptr));
    if (!m_service || !::StartServiceA(m_service.Get(), 0, nullptr))
        throw DriverError("the stand-in for a loaded virtual device driver did not start");
}

LoadedVxd::~LoadedVxd()
{
    using namespace std::chrono_literals;
    constexpr auto kStep = 10ms;

    // The device goes when the driver has stopped, and the system reports that only afterwards.
    SERVICE_STATUS status = {};
    ::ControlService(m_service.Get(), SERVICE_CONTROL_STOP, &status);
    for (auto waited = 0ms; waited < 10s && ::QueryServiceStatus(m_service.Get(), &status); waited += kStep)
    {
        if (status.dwCurrentState == SERVICE_STOPPED)
            break;
        ::Sleep(static_cast<DWORD>(kStep.count()));
    }
    ::DeleteService(m_service.Get());
}

void LoadedVxd::AnswerWith(DWORD bytes) const
{
    const UniqueKernelHandle device(
        ::CreateFileA(R"(\\.\DARADIV.VXD)", 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD size = 0;
    if (!device ||
        !::DeviceIoControl(device.Get(), LOADED_VXD_SET_REPLY_SIZE, &bytes, sizeof(bytes), nullptr, 0, &size, nullptr))
        throw DriverError("the stand-in for a loaded virtual device driver did not take the size of its answer");
}

std::string Packed(std::string_view contents)
{
    constexpr std::size_t kLiteralsPerMask = 8;

    const auto size = static_cast<std::uint32_t>(contents.size());
    std::string packed = std::string("SZDD\x88\xF0\x27\x33"
                                     "A\0",
                                     10)
                             .append(AsText(BytesOf(size)));
    for (std::size_t offset = 0; offset < contents.size(); offset += kLiteralsPerMask)
        packed.append(1, '\xFF').append(contents.substr(offset, kLiteralsPerMask));
    return packed;
}

} // namespace test
