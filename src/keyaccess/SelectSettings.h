#pragma once

#include "base/settings/Profiling.h"

#include <cstdint>
#include <utility>

/// A group of settings that share one location.
enum class SettingsCategory : std::uint32_t
{
    General = 0,
    Driver = 1,        ///< The user's values, with the machine's as a fallback.
    MachineDriver = 2, ///< The same location, in the machine's store only.
    DriverManagement = 3,
    ZkLan = 7,
    NetworkUser = 8,
    ZkLanAccess = 9,
    ZkNetAccess = 10,
    Server = 11,
    ServerRecent = 12,
    ServerZkNetFiles = 14,
    ServerCluster = 15,
    ServerBlmFiles = 16,
    ServerRemoteAccess = 17,
    DriverManagementRecent = 18,
    ZkListRecent = 19,
    ServerMonitor = 20, ///< The server monitor's own, of which the applet only reports.
};

/// The version of the settings that the applet shares with the driver and the servers, the name of the key of a
/// category whose values are saved by version.
inline constexpr int kSettingsMajorVersion = 3;
inline constexpr int kSettingsMinorVersion = 0;

/// As arguments of SelectSettings, these two stand for the category's own values, and so cannot be forced on it.
inline constexpr dxs::ProfilingMode kCategoryMode = dxs::ProfilingMode::UserAndMachine;
inline constexpr dxs::VersionKey kCategoryVersionKey = dxs::VersionKey::Saved;

/// Where the values of a category live, below the product's key.
struct SettingsLocation
{
    SettingsCategory category{};
    const char* application = "";
    const char* section = "";
    dxs::ProfilingMode mode = dxs::ProfilingMode::UserAndMachine;
    dxs::VersionKey versionKey = dxs::VersionKey::Saved;
};

/// An unknown category has empty names.
SettingsLocation LocationOf(SettingsCategory category);

/// Points `settings` at the place where the values of `category` live. An unknown category has empty names.
void SelectSettings(dxs::Profiling& settings, SettingsCategory category, dxs::ProfilingMode mode = kCategoryMode,
                    dxs::VersionKey versionKey = kCategoryVersionKey);

/// The place of one category, or of a subsection below it, in a store that other code points elsewhere as well. Each
/// use of the store through it points the store at that place first, so no other use in between can move it. It
/// refers to the store, which must outlive it.
class [[nodiscard]] SettingsSection
{
public:
    SettingsSection(dxs::Profiling& store, SettingsCategory category, dxs::ProfilingMode mode = kCategoryMode,
                    dxs::StringBase subsection = {})
        : m_store(&store), m_category(category), m_mode(mode), m_subsection(std::move(subsection))
    {
    }

    /// The subsection `name` below this place.
    SettingsSection Below(const dxs::StringBase& name) const;

    /// The store, pointed at the place, for the calls that follow until the store is pointed elsewhere.
    dxs::Profiling& operator*() const;
    dxs::Profiling* operator->() const { return &**this; }

private:
    dxs::Profiling* m_store;
    SettingsCategory m_category;
    dxs::ProfilingMode m_mode;
    dxs::StringBase m_subsection; ///< Empty for the category's own section.
};
