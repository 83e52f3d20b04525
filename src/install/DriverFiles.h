#pragma once

// The files that need more than copying. A failure raises Register or Unregister, with the failed call's name or its
// error number.

#include "install/InstallFile.h"
#include "ui/UfxServiceManager.h"

#include <chrono>
#include <optional>

/// Points `service` at the kernel driver's service.
void AttachKernelDriver(CUfxServiceManager& service, const CString& driverPath, UfxServiceFlags startType,
                        std::chrono::seconds timeout);

/// False if a virtual device driver is loaded whose version is not that of its file, so that only a restart brings in
/// the new one. Never raises.
bool IsLoadedVxdCurrent();

/// The kernel driver: its service is created anew and started. A rollback brings the service back as it was before
/// this object first changed it, or not at all if there was none.
class CIfZkSys : public CInstallFile
{
public:
    /// `system` must outlive the object.
    CIfZkSys(const CString& name, const CString& sourceFolder, const CString& destinationFolder, CUfxOsVersion os = {},
             CUfxServiceSystem& system = CUfxServiceSystem::Real())
        : CInstallFile(name, sourceFolder, destinationFolder, os), m_system(system)
    {
    }

    void Register() override;
    void Unregister() override;
    void RestoreRegistration() override;

private:
    struct FoundService
    {
        bool exists;
        DWORD startType;
        bool running;
    };

    /// Raises `error` if the service cannot be looked at.
    void RecordServiceOnce(InstallError error);
    void AwaitServiceRelease() const;
    void SetServiceState(UfxServiceState state, InstallError error,
                         UfxServiceFlags startType = UfxServiceFlags::StartAutomatic) const;

    CUfxServiceSystem& m_system;
    std::optional<FoundService> m_found;
};

/// A driver that Windows sets up from the product's INF file.
class CIfInfDriver : public CInstallFile
{
public:
    using CInstallFile::CInstallFile;

protected:
    void WriteInfFile() const;
};

/// The Plug and Play driver. Windows creates its service when a box is next plugged in.
class CIfZkSys2 : public CIfInfDriver
{
public:
    using CIfInfDriver::CIfInfDriver;

    /// Makes Windows forget the product's devices, and writes the INF file anew.
    void Register() override;
    void Unregister() override;

private:
    /// False if the service could not be removed.
    bool RemoveSetup() const;
    void RemoveDevices() const;
};

/// The virtual device driver of Windows 95.
class CIfZkVxd : public CIfInfDriver
{
public:
    using CIfInfDriver::CIfInfDriver;

    void Register() override;
    void Unregister() override;
};

/// A library that registers itself as a COM server.
class CIfZkCom : public CInstallFile
{
public:
    using CInstallFile::CInstallFile;

    void Register() override;
    void Unregister() override;

private:
    /// False if the library has no such entry.
    bool CallEntry(const char* name, InstallError error) const;
};
