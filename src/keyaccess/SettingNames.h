#pragma once

// The names of the stored values that the driver, the servers and the system report read as well.

namespace zks::setting
{

// SettingsCategory::General
inline constexpr char kInstallFolder[] = "Install Folder";

// SettingsCategory::Driver
inline constexpr char kSubSystem[] = "SubSystem";

// SettingsCategory::MachineDriver
inline constexpr char kParallelPorts[] = "ZkLpt";
inline constexpr char kSerialPorts[] = "ZkCom";
inline constexpr char kPcCardPorts[] = "ZkPcCard";
inline constexpr char kUsbPort[] = "ZkUsb";
inline constexpr char kPortClasses[] = "ZkPort";
inline constexpr char kAcquireWait[] = "AcquireWait";
inline constexpr char kDelayFactor[] = "DelayFactor";
inline constexpr char kDiagnosis[] = "Diagnosis";

// SettingsCategory::ZkLan
inline constexpr char kIpPort[] = "IpPort";

// SettingsCategory::ZkLanAccess
inline constexpr char kServerList[] = "Server"; ///< With a number from 1 appended.

// SettingsCategory::Server
inline constexpr char kZkLan[] = "ZkLAN";
inline constexpr char kZkNet[] = "ZkNet";
inline constexpr char kAccessWdb[] = "AccessWdb";
inline constexpr char kNoBoxProgramming[] = "NoBoxPgm";
inline constexpr char kZkLanTimeOut[] = "ZkLanTimeOut";

// Each subsection of SettingsCategory::ServerZkNetFiles
inline constexpr char kServerFile[] = "ServerFile";
inline constexpr char kRefreshTime[] = "RefreshTime";
inline constexpr char kTimeout[] = "Timeout";
inline constexpr char kSelection[] = "Selection";

// SettingsCategory::ServerBlmFiles
inline constexpr char kBlmFileList[] = "File"; ///< With a number from 1 appended.

// SettingsCategory::ServerRemoteAccess
inline constexpr char kDefaultAccess[] = "Default";

} // namespace zks::setting
