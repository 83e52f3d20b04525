#pragma once

// The system report: what is installed, the computer, the user's rights, every setting, and whether the network works.
// It changes no setting. A value that cannot be had gets a fixed text; any other error ends the report at that point.

#include "base/SystemInfo.h"
#include "diagnosis/NetworkProbe.h"
#include "diagnosis/ReportFile.h"
#include "panel/ThisSettings.h"

/// Stands for a setting that does not exist.
inline constexpr char kNotFound[] = "<not found>";

/// Blocks for the several seconds that its pings take. Raises dxs::Exception and CUfxException.
void WriteSystemReport(const CString& path, ThisSettings& settings, const dxs::SystemInfo& system = {},
                       const NetworkProbe& network = {});

// Its sections, in their order.

void ReportInstallation(ReportFile& report, ThisSettings& settings);
void ReportSystemInfo(ReportFile& report, const dxs::SystemInfo& system);
void ReportUserInfo(ReportFile& report, const dxs::SystemInfo& system);
void ReportSettings(ReportFile& report, ThisSettings& settings);
void ReportNetwork(ReportFile& report, const dxs::SystemInfo& system, const NetworkProbe& network);
