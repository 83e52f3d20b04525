#include "panel/ThisSettings.h"

#include "base/Exception.h"
#include "keyaccess/Setting.h"

#include <tuple>

using zks::setting::kFailedAccess;

void PointAtProgram(dxs::Profiling& store, dxs::ProfilingMode mode, const char* program)
{
    store.SetMode(mode);
    store.SetProduct("DAXO-KEY");
    store.SetApplication(program);
    store.SetVersion(kSettingsMajorVersion, kSettingsMinorVersion);
}

ThisSettings::ThisSettings() : Profiling(dxs::ProfilingType::MachineRegistry)
{
    MakeCurrent();
    PointAtProgram(*this, dxs::ProfilingMode::UserAndMachine, "DaraDiv");
}

SettingsSection ThisSettings::Select(const zks::Setting& setting, dxs::ProfilingMode mode)
{
    return zks::SectionOf(*this, setting, mode);
}

std::optional<SettingsSection> ThisSettings::DriverManagementSection()
{
    if (!m_driverManagementMode)
    {
        if (CanWriteDriverManagement(dxs::ProfilingMode::Machine))
            m_driverManagementMode = dxs::ProfilingMode::Machine;
        else if (CanWriteDriverManagement(dxs::ProfilingMode::User))
            m_driverManagementMode = dxs::ProfilingMode::User;
        else
            return std::nullopt;
    }
    return Select(kFailedAccess, *m_driverManagementMode);
}

dxs::StringBase ThisSettings::ReadInstallFolder()
{
    // The store's own error does not say which value is missing.
    const zks::Setting& folder = zks::setting::kInstallFolder;
    const dxs::ErrorLocation location(folder.name, false);
    return Select(folder)->ReadString(folder.name);
}

void ThisSettings::MarkLocalScan(bool running)
{
    const std::optional<SettingsSection> section = DriverManagementSection();
    if (!section)
        return;

    zks::WriteNumber(*section, kFailedAccess, running);
    // The mark must survive a crash of the whole computer, but is not worth giving up the scan for.
    if (running)
        std::ignore = (*section)->Flush();
}

bool ThisSettings::LastScanFailed()
{
    const std::optional<SettingsSection> section = DriverManagementSection();
    return section && zks::ReadNumber(*section, kFailedAccess) != 0;
}

bool ThisSettings::CanWriteDriverManagement(dxs::ProfilingMode mode)
{
    try
    {
        return Select(kFailedAccess, mode)->IsWritable();
    }
    catch (const dxs::Exception&)
    {
        return false;
    }
}
