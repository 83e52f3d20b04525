#include "install/DriverFiles.h"

#include "base/DynamicLibrary.h"
#include "base/WindowsVersion.h"
#include "framework/Registry.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "install/DeviceSetup.h"
#include "ui/UfxFile.h"
#include "ui/UfxPath.h"

#include <objbase.h>
#include <setupapi.h>
#include <winioctl.h>

#include <array>

using namespace std::chrono_literals;

namespace
{

constexpr auto kServiceTimeout = 6s;
constexpr char kInfName[] = "DARADIV.INF";
constexpr char kKernelDriverService[] = "DARADIV";

bool IsWindows95(CUfxOsVersion os)
{
    return !os.isNT && os.version >= dxs::kWindows95 && os.version < dxs::kWindows98;
}

} // namespace

void AttachKernelDriver(CUfxServiceManager& service, const CString& driverPath, UfxServiceFlags startType,
                        std::chrono::seconds timeout)
{
    service.Attach(kKernelDriverService, driverPath, "DAXO-KEY Kernel Driver", {},
                   UfxServiceFlags::KernelDriver | startType, timeout);
}

bool IsLoadedVxdCurrent()
{
    constexpr DWORD kDeviceType = 0x8200;
    constexpr DWORD kGetVersion = 0xA00;
    constexpr DWORD kGetVersionCode = CTL_CODE(kDeviceType, kGetVersion, METHOD_BUFFERED, FILE_READ_ACCESS);
    static_assert(kGetVersionCode == 0x82006800, "the driver's own code");
    static_assert(sizeof(UfxVersion) == 8, "the driver answers with the same four words");

    try
    {
        const UfxVersion ofFile = CUfxFileVersion(UfxAppendPath(UfxGetSystemDir(), "DARADIV.VXD")).Read();
        // The code asks for the read right: the system refuses the question on a handle without it, and the check
        // would never find a driver out of date.
        const UniqueKernelHandle device(::CreateFileA(R"(\\.\DARADIV.VXD)", FILE_READ_DATA, 0, nullptr, CREATE_NEW,
                                                      FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        UfxVersion loaded;
        DWORD size = 0;
        // A shorter answer says nothing of the version that is loaded, and a restart for it would be asked in vain.
        return !device ||
               !::DeviceIoControl(device.Get(), kGetVersionCode, nullptr, 0, &loaded, sizeof(loaded), &size, nullptr) ||
               size != sizeof(loaded) || loaded == ofFile;
    }
    catch (const CUfxException&)
    {
        return true;
    }
}

void CIfZkSys::Register()
{
    AwaitServiceRelease();
    RecordServiceOnce(InstallError::Register);
    // Beforehand, so that a rollback also removes a service that was created but did not start.
    Record(InstallProgress::Registered);
    SetServiceState(UfxServiceState::Running, InstallError::Register);
}

void CIfZkSys::Unregister()
{
    RecordServiceOnce(InstallError::Unregister);
    SetServiceState(UfxServiceState::NotInstalled, InstallError::Unregister);
    Record(InstallProgress::Unregistered);
}

void CIfZkSys::RestoreRegistration()
{
    if (!m_found || !m_found->exists)
        return;

    AwaitServiceRelease();
    SetServiceState(m_found->running ? UfxServiceState::Running : UfxServiceState::Stopped, InstallError::Register,
                    UfxStartTypeFlags(m_found->startType));
    if (m_found->startType != SERVICE_DISABLED)
        return;
    try
    {
        CUfxServiceManager service(m_system);
        AttachKernelDriver(service, GetDestinationPath(), UfxServiceFlags::StartOnDemand, kServiceTimeout);
        service.ChangeStartType(SERVICE_DISABLED);
    }
    catch (const CUfxException& cause)
    {
        ThrowError(InstallError::Register, std::to_string(cause.GetCode()));
    }
}

// A repeated attempt, or the step after a failed one, would find what the first has left.
void CIfZkSys::RecordServiceOnce(InstallError error)
{
    if (m_found)
        return;
    try
    {
        CUfxServiceManager service(m_system);
        AttachKernelDriver(service, GetDestinationPath(), UfxServiceFlags::StartAutomatic, kServiceTimeout);
        const UfxServiceState state = service.GetState();
        m_found = state < UfxServiceState::Stopped ? FoundService{.exists = false}
                                                   : FoundService{.exists = true,
                                                                  .startType = service.QueryStartType(),
                                                                  .running = state != UfxServiceState::Stopped};
    }
    catch (const CUfxException& cause)
    {
        ThrowError(error, std::to_string(cause.GetCode()));
    }
    Record(InstallProgress::RegistrationFound);
}

// Windows needs a moment to let go of a service that has just been deleted.
void CIfZkSys::AwaitServiceRelease() const
{
    constexpr std::chrono::seconds kSettleTime{1};
    m_system.Sleep(kSettleTime);
}

void CIfZkSys::SetServiceState(UfxServiceState state, InstallError error, UfxServiceFlags startType) const
{
    try
    {
        CUfxServiceManager service(m_system);
        AttachKernelDriver(service, GetDestinationPath(), startType, kServiceTimeout);
        // Created anew, so that it has the start type asked for.
        service.SetState(state, state != UfxServiceState::NotInstalled);
    }
    catch (const CUfxException& cause)
    {
        ThrowError(error, std::to_string(cause.GetCode()));
    }
}

void CIfInfDriver::WriteInfFile() const
{
    const HINSTANCE module = AfxFindResourceHandle(IDR_DRIVER_INF, RT_RCDATA);
    const HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(IDR_DRIVER_INF), RT_RCDATA);
    if (!resource)
        ThrowError(InstallError::Register, "FindResource");
    const HGLOBAL loaded = ::LoadResource(module, resource);
    if (!loaded)
        ThrowError(InstallError::Register, "LoadResource");
    const auto* text = static_cast<const std::uint8_t*>(::LockResource(loaded));
    if (!text)
        ThrowError(InstallError::Register, "LockResource");

    try
    {
        const CString folder = UfxAppendPath(UfxGetWindowsDir(), "INF");
        UfxCreateFolders(folder);
        CUfxFile file;
        file.Create(UfxAppendPath(folder, kInfName), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_ARCHIVE);
        file.Write({text, ::SizeofResource(module, resource)});
        file.Close();
    }
    catch (const CUfxException&)
    {
        ThrowError(InstallError::Register, kInfName);
    }
}

void CIfZkSys2::Register()
{
    // Not recorded: a rollback would take it for an earlier installation, and set that up again.
    RemoveSetup();
    WriteInfFile();
}

void CIfZkSys2::Unregister()
{
    if (RemoveSetup())
        Record(InstallProgress::Unregistered);
}

bool CIfZkSys2::RemoveSetup() const
{
    RemoveDevices();
    RemoveOemInfFiles(GetOs());
    DeleteDeviceClassKeys(GetOs());
    try
    {
        CUfxServiceManager service;
        service.Attach("RUDIZID2", GetDestinationPath(), {}, {},
                       UfxServiceFlags::KernelDriver | UfxServiceFlags::StartAutomatic, kServiceTimeout);
        service.SetState(UfxServiceState::NotInstalled, false);
        return true;
    }
    catch (const CUfxException&)
    {
        return false;
    }
}

void CIfZkSys2::RemoveDevices() const
{
    constexpr std::size_t kDescriptionSize = 200;

    dxs::DynamicLibrary setupApi;
    if (!setupApi.Load("SETUPAPI.DLL", false))
        ThrowError(InstallError::Unregister, "LoadLibrary");
    const auto bind = [&]<typename Function>(std::type_identity<Function>, const CString& name,
                                             const char* suffix = "") {
        auto* const function = setupApi.GetProc<Function*>(name + suffix);
        if (!function)
            ThrowError(InstallError::Unregister, name);
        return function;
    };
    const auto getDevices = bind(std::type_identity<decltype(::SetupDiGetClassDevsA)>(), "SetupDiGetClassDevs", "A");
    const auto enumerate = bind(std::type_identity<decltype(::SetupDiEnumDeviceInfo)>(), "SetupDiEnumDeviceInfo");
    const auto getProperty = bind(std::type_identity<decltype(::SetupDiGetDeviceRegistryPropertyA)>(),
                                  "SetupDiGetDeviceRegistryProperty", "A");
    const auto remove = bind(std::type_identity<decltype(::SetupDiRemoveDevice)>(), "SetupDiRemoveDevice");
    const auto destroy =
        bind(std::type_identity<decltype(::SetupDiDestroyDeviceInfoList)>(), "SetupDiDestroyDeviceInfoList");

    const HDEVINFO devices = getDevices(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    if (devices == INVALID_HANDLE_VALUE)
        ThrowError(InstallError::Unregister, "SetupDiGetClassDevs");
    const ScopeExit release([&] { destroy(devices); });

    SP_DEVINFO_DATA device = {.cbSize = sizeof(device)};
    for (DWORD index = 0; enumerate(devices, index, &device); ++index)
    {
        std::array<std::uint8_t, kDescriptionSize> description{};
        getProperty(devices, &device, SPDRP_DEVICEDESC, nullptr, description.data(), description.size(), nullptr);
        if (IsOwnDevice(TerminatedText(description)))
            remove(devices, &device);
    }
}

void CIfZkVxd::Register()
{
    if (IsWindows95(GetOs()) || (GetOs().isNT && GetOs().version >= CUfxOsVersion::kWindows4))
        WriteInfFile();
}

void CIfZkVxd::Unregister()
{
    if (!IsWindows95(GetOs()))
        return;

    const auto drivers =
        registry::OpenKey(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Services\Vxd)", KEY_READ | KEY_WRITE);
    if (!drivers)
        ThrowError(InstallError::Unregister, "RegOpenKey");
    const LSTATUS status = ::RegDeleteKeyA(drivers.Get(), "DaraDiv");
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        ThrowError(InstallError::Unregister, "RegDeleteKey");

    RemoveOemInfFiles(GetOs());
    DeleteDeviceClassKeys(GetOs());
}

void CIfZkCom::Register()
{
    constexpr char kEntry[] = "DllRegisterServer";
    if (!CallEntry(kEntry, InstallError::Register))
        ThrowError(InstallError::Register, kEntry);
}

void CIfZkCom::Unregister()
{
    CallEntry("DllUnregisterServer", InstallError::Unregister);
}

bool CIfZkCom::CallEntry(const char* name, InstallError error) const
{
    // The host may have chosen another apartment; that initialisation is not ours to undo.
    const bool initialized = SUCCEEDED(::CoInitialize(nullptr));
    const ScopeExit uninitialize([initialized] {
        if (initialized)
            ::CoUninitialize();
    });

    dxs::DynamicLibrary library;
    if (!library.Load(GetDestinationPath(), false))
        ThrowError(error, "LoadLibrary");
    const auto entry = library.GetProc<HRESULT (*)()>(name);
    if (!entry)
        return false;

    if (const HRESULT result = entry(); FAILED(result))
        ThrowError(error, Printf("%lx", result));
    return true;
}
