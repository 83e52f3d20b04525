#include "keyaccess/SelectSettings.h"

#include <algorithm>

namespace
{

using dxs::ProfilingMode;
using dxs::VersionKey;

// The driver and the servers read their settings from these same places.
constexpr SettingsLocation kLocations[] = {
    {SettingsCategory::General, "General", "", ProfilingMode::Machine, VersionKey::Current},
    {SettingsCategory::Driver, "Driver", "", ProfilingMode::UserAndMachine, VersionKey::Current},
    {SettingsCategory::MachineDriver, "Driver", "", ProfilingMode::Machine, VersionKey::Current},
    {SettingsCategory::DriverManagement, "DriverManagement", "Setting", ProfilingMode::UserAndMachine},
    {SettingsCategory::ZkLan, "Network", "ZkLAN", ProfilingMode::Machine},
    {SettingsCategory::NetworkUser, "Network", "User", ProfilingMode::UserAndMachine},
    {SettingsCategory::ZkLanAccess, "Network", "ZkLanAccess", ProfilingMode::UserAndMachine},
    {SettingsCategory::ZkNetAccess, "Network", "ZkNetAccess", ProfilingMode::UserAndMachine},
    {SettingsCategory::Server, "Server", "Setting", ProfilingMode::Machine},
    {SettingsCategory::ServerRecent, "Server", "Recent", ProfilingMode::User},
    {SettingsCategory::ServerZkNetFiles, "Server", "ZkNet\\Files", ProfilingMode::Machine},
    {SettingsCategory::ServerCluster, "Server", "Cluster", ProfilingMode::Machine},
    {SettingsCategory::ServerBlmFiles, "Server", "BlmFiles", ProfilingMode::Machine},
    {SettingsCategory::ServerRemoteAccess, "Server", "RemoteAccess", ProfilingMode::Machine},
    {SettingsCategory::DriverManagementRecent, "DriverManagement", "Recent", ProfilingMode::User},
    {SettingsCategory::ZkListRecent, "RozOza\\ZkList", "Recent", ProfilingMode::User},
    {SettingsCategory::ServerMonitor, "ServerManagement", "Setting", ProfilingMode::User},
};

} // namespace

SettingsLocation LocationOf(SettingsCategory category)
{
    const auto* const found = std::ranges::find(kLocations, category, &SettingsLocation::category);
    return found != std::end(kLocations) ? *found : SettingsLocation{};
}

void SelectSettings(dxs::Profiling& settings, SettingsCategory category, ProfilingMode mode, VersionKey versionKey)
{
    const SettingsLocation location = LocationOf(category);
    // The mode comes first, because setting it resets the stores.
    settings.SetMode(mode == kCategoryMode ? location.mode : mode);
    settings.SetApplication(location.application);
    settings.SelectVersion(versionKey == kCategoryVersionKey ? location.versionKey : versionKey);
    settings.SetSection(location.section);
}

SettingsSection SettingsSection::Below(const dxs::StringBase& name) const
{
    return {*m_store, m_category, m_mode, m_subsection.empty() ? name : dxs::StringBase(m_subsection + "\\" + name)};
}

dxs::Profiling& SettingsSection::operator*() const
{
    SelectSettings(*m_store, m_category, m_mode);
    // The next use selects the category's section again, which leaves the subsection.
    if (!m_subsection.empty())
        m_store->PushSection(m_subsection);
    return *m_store;
}
