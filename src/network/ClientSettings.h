#pragma once

// The settings by which this computer finds boxes in the network. Saving does nothing where the user may not write.

#include "keyaccess/Setting.h"
#include "network/StoredValues.h"
#include "panel/ThisSettings.h"

#include <cstdint>

/// ProfilingMode::User or ProfilingMode::Machine, for the settings that both have.
using SettingsScope = dxs::ProfilingMode;

inline constexpr auto kHighestIpPort = static_cast<std::uint32_t>(zks::setting::kIpPort.typedMaximum);

/// The text of an AccessOrder: empty for a missing value, every path for one that cannot be read.
CString LoadAccessOrder(ThisSettings& settings, SettingsScope scope);
void SaveAccessOrder(ThisSettings& settings, SettingsScope scope, const CString& text);

/// The names or addresses of the ZkLAN servers to search, without empty ones. A server that cannot be read ends the
/// list with the error of RefuseToWriteOver, which names it.
StoredList LoadSearchList(ThisSettings& settings, SettingsScope scope);
void SaveSearchList(ThisSettings& settings, SettingsScope scope, const Rows& servers);

/// The user's applications, each named with its ZkNet server file. One that lacks either comes with a message.
StoredEntries<NamedText> LoadApplicationFiles(ThisSettings& settings);
/// Replaces the applications stored under `names` and adds the names written to them. One that could not be read keeps.
void SaveApplicationFiles(ThisSettings& settings, Rows& names, const std::vector<NamedText>& files);
/// Raises what SaveApplicationFiles would raise before it writes anything, against the values stored now.
void CheckApplicationFiles(ThisSettings& settings, const Rows& names, const std::vector<NamedText>& files);

/// None for a value that cannot be read. A missing one is kHighestIpPort, and is written back so.
std::optional<std::uint32_t> LoadIpPort(ThisSettings& settings);
void SaveIpPort(ThisSettings& settings, std::uint32_t port);
