#pragma once

// The settings of this computer's ZkLAN server. Saving does nothing where the user may not write.

#include "network/StoredValues.h"
#include "panel/ThisSettings.h"

#include <cstdint>

struct ZkLanSwitches
{
    bool isActive = false;
    bool accessWdb = false;
    bool noBoxProgramming = false;

    bool operator==(const ZkLanSwitches&) const = default;
};

/// A missing switch is on, and is written back so.
ZkLanSwitches LoadZkLanSwitches(ThisSettings& settings);
void SaveZkLanSwitches(ThisSettings& settings, const ZkLanSwitches& switches);

/// In minutes; a day if there is no readable value.
std::uint32_t LoadZkLanTimeOut(ThisSettings& settings);
void SaveZkLanTimeOut(ThisSettings& settings, std::uint32_t minutes);

/// Reads what the user has typed. Raises CUfxException.
std::uint32_t ParseZkLanTimeOut(std::string_view text);

/// Rows of a FirmUserCode and a cluster's name. A value that does not make one is left out with a message.
StoredList LoadClusters(ThisSettings& settings);
void SaveClusters(ThisSettings& settings, const Rows& rows);

bool IsValidClusterName(std::string_view name);

/// The paths of the licence-management files. They are read from values of any name, and numbered anew when saved.
StoredList LoadBlmFiles(ThisSettings& settings);
void SaveBlmFiles(ThisSettings& settings, const Rows& paths);
