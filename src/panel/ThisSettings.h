#pragma once

#include "base/settings/Profiling.h"
#include "keyaccess/SelectSettings.h"

#include <optional>

/// Gives a new store the names and the settings version of one of the product's programs.
void PointAtProgram(dxs::Profiling& store, dxs::ProfilingMode mode, const char* program);

/// The product's settings in the registry, and the base library's current store. All pages share it, so each use
/// begins with Select.
class ThisSettings : public dxs::Profiling
{
public:
    ThisSettings();

    /// Points the store at a category, as SelectSettings does.
    ThisSettings& Select(SettingsCategory category, dxs::ProfilingMode mode = kCategoryMode);

    /// Points the store at the driver-management section of the machine or, where that cannot be written, of the user.
    /// False when neither can.
    [[nodiscard]] bool SelectDriverManagementSection();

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
