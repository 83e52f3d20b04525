#pragma once

// Where the servers and the driver look for the network settings, spelled out apart from the applet's own table.

#include "support/RegistryValues.h"

namespace test
{

/// What Key::Dump returns.
using Values = std::map<std::string, std::string>;

inline const Key kServerOptions = MachineKey("Server\\03.00\\Setting");
inline const Key kServedFiles = MachineKey("Server\\03.00\\ZkNet\\Files");
inline const Key kClusters = MachineKey("Server\\03.00\\Cluster");
inline const Key kBlmFiles = MachineKey("Server\\03.00\\BlmFiles");
inline const Key kRemoteAccess = MachineKey("Server\\03.00\\RemoteAccess");

inline const Key kUserDriver = UserKey("Driver\\CurrentVersion");
inline const Key kMachineDriver = MachineKey("Driver\\CurrentVersion");
inline const Key kUserSearchList = UserKey("Network\\03.00\\ZkLanAccess");
inline const Key kMachineSearchList = MachineKey("Network\\03.00\\ZkLanAccess");
inline const Key kApplicationFiles = UserKey("Network\\03.00\\ZkNetAccess");
inline const Key kIpPort = MachineKey("Network\\03.00\\ZkLAN");

/// Stores a value that is neither a text nor a number.
inline void SetUnreadable(const Key& key, const std::string& name)
{
    key.Set(name, REG_BINARY, TextBytes("?"));
}

} // namespace test
