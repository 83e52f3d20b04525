#include "panel/ThisSettings.h"

#include "base/Exception.h"

#include <tuple>

namespace
{

constexpr int kSettingsMajorVersion = 3;
constexpr int kSettingsMinorVersion = 0;
constexpr char kFailedAccess[] = "FailedAccess";
constexpr char kInstallFolder[] = "Install Folder";

} // namespace

ThisSettings::ThisSettings() : Profiling(dxs::ProfilingType::MachineRegistry)
{
    MakeCurrent();
    SetMode(dxs::ProfilingMode::UserAndMachine);
    SetProduct("DAXO-KEY");
    SetApplication("DaraDiv");
    SetVersion(kSettingsMajorVersion, kSettingsMinorVersion);
}

ThisSettings& ThisSettings::Select(SettingsCategory category, dxs::ProfilingMode mode)
{
    SelectSettings(*this, category, mode);
    return *this;
}

bool ThisSettings::SelectDriverManagementSection()
{
    if (m_driverManagementMode)
        Select(SettingsCategory::DriverManagement, *m_driverManagementMode);
    else if (CanWriteDriverManagement(dxs::ProfilingMode::Machine))
        m_driverManagementMode = dxs::ProfilingMode::Machine;
    else if (CanWriteDriverManagement(dxs::ProfilingMode::User))
        m_driverManagementMode = dxs::ProfilingMode::User;
    return m_driverManagementMode.has_value();
}

dxs::StringBase ThisSettings::ReadInstallFolder()
{
    // The store's own error does not say which value is missing.
    const dxs::ErrorLocation location(kInstallFolder, false);
    return Select(SettingsCategory::General).ReadString(kInstallFolder);
}

void ThisSettings::MarkLocalScan(bool running)
{
    if (!SelectDriverManagementSection())
        return;

    WriteUInt(kFailedAccess, running);
    // The mark must survive a crash of the whole computer, but is not worth giving up the scan for.
    if (running)
        std::ignore = Flush();
}

bool ThisSettings::LastScanFailed()
{
    try
    {
        return SelectDriverManagementSection() && GetUInt(kFailedAccess, 0) != 0;
    }
    catch (const dxs::Exception&)
    {
        return false;
    }
}

bool ThisSettings::CanWriteDriverManagement(dxs::ProfilingMode mode)
{
    try
    {
        return Select(SettingsCategory::DriverManagement, mode).IsWritable();
    }
    catch (const dxs::Exception&)
    {
        return false;
    }
}
