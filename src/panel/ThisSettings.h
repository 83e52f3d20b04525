#pragma once

#include "base/settings/Profiling.h"
#include "keyaccess/SelectSettings.h"
#include "keyaccess/Setting.h"

#include <optional>

/// Gives a new store the names and the settings version of one of the product's programs.
void PointAtProgram(dxs::Profiling& store, dxs::ProfilingMode mode, const char* program);

/// The product's settings in the registry, and the base library's current store. All pages share it, and reach it
/// through the sections of Select, so that none depends on where another has pointed it.
class ThisSettings : private dxs::Profiling
{
public:
    ThisSettings();

    /// Where the setting lives, as zks::SectionOf gives it; the store's own mode where the mode is kCategoryMode.
    SettingsSection Select(const zks::Setting& setting, dxs::ProfilingMode mode = kCategoryMode);

    /// The driver-management section of the machine or, where that cannot be written, of the user. None when neither
    /// can.
    std::optional<SettingsSection> DriverManagementSection();

    /// The folder of the installed product. Raises dxs::Exception when the machine has no such setting.
    dxs::StringBase ReadInstallFolder();

    /// Leaves, or removes, the mark by which the next start knows that the driver took the process down.
    void MarkLocalScan(bool running);

    /// Whether the mark of MarkLocalScan was left behind. One that cannot be read counts as not there.
    bool LastScanFailed();

private:
    bool CanWriteDriverManagement(dxs::ProfilingMode mode);

    std::optional<dxs::ProfilingMode> m_driverManagementMode;
};
