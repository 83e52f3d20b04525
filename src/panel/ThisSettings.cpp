#include "panel/ThisSettings.h"

#include "base/Exception.h"
#include "keyaccess/SettingNames.h"

#include <tuple>

namespace
{

constexpr int kSettingsMajorVersion = 3;
constexpr int kSettingsMinorVersion = 0;
constexpr char kFailedAccess[] = "FailedAccess";

} // namespace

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
    const dxs::ErrorLocation location(zks::setting::kInstallFolder, false);
    return Select(SettingsCategory::General).ReadString(zks::setting::kInstallFolder);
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
