#pragma once

// The settings of this computer's ZkLAN server. Saving does nothing where the user may not write.

#include "network/FirmUserCode.h"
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

/// A group of ZkLAN servers that share the licences of one code.
struct Cluster
{
    FirmUserCode code{};
    CString name{};

    /// The code, a tab and the name.
    CString ToRow() const { return NamedText{code.ToText(), name}.ToRow(); }

    bool operator==(const Cluster&) const = default;
};

/// A value whose name is no FirmUserCode is left out with a message.
StoredEntries<Cluster> LoadClusters(ThisSettings& settings);

/// Replaces the clusters stored under `names` and adds the names written to them. A value that could not be read keeps.
/// So does a cluster as `loaded` brought it in whose code another cluster has, or whose code is written as the name of
/// one that could not be read: it stays under the name that it was found under. Such a cluster that is not as it was
/// loaded raises before anything is written, as RefuseToWriteOver does. Does nothing where the user may not write.
void SaveClusters(ThisSettings& settings, Rows& names, const std::vector<Cluster>& clusters,
                  const StoredEntries<Cluster>& loaded);

/// Raises what SaveClusters would raise before it writes anything, against the values stored now.
void CheckClusters(ThisSettings& settings, const Rows& names, const std::vector<Cluster>& clusters,
                   const StoredEntries<Cluster>& loaded);

/// The first of the clusters that SaveClusters would refuse to store, with `unread` the names of the values that could
/// not be read: one that is not as `loaded` brought it in, and whose code another cluster has or is written as one of
/// those names.
std::optional<std::size_t> FindUnstorableCluster(const std::vector<Cluster>& clusters,
                                                 const StoredEntries<Cluster>& loaded, const Rows& unread);

bool IsValidClusterName(std::string_view name);

/// The paths of the licence-management files. They are read from values of any name, and numbered anew when saved.
StoredList LoadBlmFiles(ThisSettings& settings);
void SaveBlmFiles(ThisSettings& settings, const Rows& paths);
