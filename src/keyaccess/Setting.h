#pragma once

// The stored values that the applet reads and writes, most of which the driver, the servers and the system report
// read as well. Each is described here once; each use reaches its row's section through SectionOf, and reads and
// writes go through ReadNumber and WriteNumber, TryReadText and WriteText or, for the entries of a list, through the
// row's name.

#include "base/settings/Profiling.h"
#include "keyaccess/SelectSettings.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace zks
{

/// How a setting is stored.
enum class SettingType
{
    Number,
    Text,
    NumberedTexts, ///< The values name1, name2 and so on, up to the first gap.
    NamedTexts,    ///< One text for each value of the section, whatever its name.
    CodedTexts,    ///< One text for each value of the section, named by a code of the form <firm>:<user>.
    NamedNumbers,  ///< One number for each value of the section, whatever its name.
};

/// One stored value, or one kind of them.
struct Setting
{
    SettingsCategory category{};
    const char* name = ""; ///< Of a list, the start of each name, or empty where any name serves.
    SettingType type = SettingType::Number;
    /// What a missing number reads as.
    std::uint64_t defaultNumber = 0;
    /// The highest number that is read; of a numbered list, the most entries that are kept.
    std::uint64_t maximum = std::numeric_limits<std::uint64_t>::max();
    /// What a number reads as that is there but cannot be read or is above the maximum; none passes the store's
    /// error on.
    std::optional<std::uint64_t> whenUnreadable{};
    /// Whether reading a missing number stores its default.
    bool storesDefault = true;
    /// Below the category's section, where the value lives; `<firm>:<user>` stands for each code's own.
    const char* subsection = "";
    /// The highest number that a page takes as typed, where a higher stored one is still read.
    std::uint64_t typedMaximum = maximum;
};

namespace setting
{

using enum SettingType;

// The values of a switch.
inline constexpr std::uint64_t kOff = 0;
inline constexpr std::uint64_t kOn = 1;

inline constexpr Setting kAdvancedView{
    .category = SettingsCategory::General, .name = "CplAdvancedView", .defaultNumber = kOff, .maximum = kOn};
/// The default is the normal view: Contents, Network, Install and About.
inline constexpr Setting kDefaultPages{
    .category = SettingsCategory::General, .name = "CplDefaultPages", .defaultNumber = 0x2A1};
inline constexpr Setting kInstallFolder{SettingsCategory::General, "Install Folder", Text};

inline constexpr Setting kSubSystem{SettingsCategory::Driver, "SubSystem", Text};
inline constexpr Setting kBoxEntryHide{.category = SettingsCategory::Driver,
                                       .name = "BoxEntryHide",
                                       .defaultNumber = kOff,
                                       .maximum = kOn,
                                       .whenUnreadable = kOff,
                                       .storesDefault = false};

inline constexpr Setting kParallelPorts{SettingsCategory::MachineDriver, "ZkLpt", Text};
inline constexpr Setting kSerialPorts{SettingsCategory::MachineDriver, "ZkCom", Text};
inline constexpr Setting kPcCardPorts{SettingsCategory::MachineDriver, "ZkPcCard", Text};
inline constexpr Setting kUsbPort{SettingsCategory::MachineDriver, "ZkUsb", Text};
inline constexpr Setting kPortClasses{SettingsCategory::MachineDriver, "ZkPort", Text};
/// In milliseconds up to an hour, stored as a decimal text.
inline constexpr Setting kAcquireWait{.category = SettingsCategory::MachineDriver,
                                      .name = "AcquireWait",
                                      .type = Text,
                                      .defaultNumber = 5000,
                                      .maximum = 3600 * 1000};
/// A whole number, stored as a decimal text; absent for the default, which is written "1".
inline constexpr Setting kDelayFactor{
    .category = SettingsCategory::MachineDriver, .name = "DelayFactor", .type = Text, .defaultNumber = 1};
inline constexpr Setting kDiagnosis{SettingsCategory::MachineDriver, "Diagnosis", Text};

inline constexpr Setting kFailedAccess{.category = SettingsCategory::DriverManagement,
                                       .name = "FailedAccess",
                                       .defaultNumber = kOff,
                                       .whenUnreadable = kOff};
inline constexpr Setting kRecentInstallFolders{.category = SettingsCategory::DriverManagementRecent,
                                               .name = "Path",
                                               .type = NumberedTexts,
                                               .maximum = 4,
                                               .subsection = "InstallFolder"};

/// A missing port is written back as the highest one.
inline constexpr Setting kIpPort{
    .category = SettingsCategory::ZkLan, .name = "IpPort", .defaultNumber = 65535, .typedMaximum = 65535};
inline constexpr Setting kServerList{SettingsCategory::ZkLanAccess, "Server", NumberedTexts};
inline constexpr Setting kServerFiles{SettingsCategory::ZkNetAccess, "", NamedTexts};

// The servers' switches are on for any number whose low byte is not 0.
inline constexpr Setting kZkLan{
    .category = SettingsCategory::Server, .name = "ZkLAN", .defaultNumber = kOn, .whenUnreadable = kOn};
inline constexpr Setting kZkNet{
    .category = SettingsCategory::Server, .name = "ZkNet", .defaultNumber = kOn, .whenUnreadable = kOn};
inline constexpr Setting kAccessWdb{
    .category = SettingsCategory::Server, .name = "AccessWdb", .defaultNumber = kOn, .whenUnreadable = kOff};
inline constexpr Setting kNoBoxProgramming{
    .category = SettingsCategory::Server, .name = "NoBoxPgm", .defaultNumber = kOn, .whenUnreadable = kOff};
/// In minutes: one day by default.
inline constexpr Setting kZkLanTimeOut{.category = SettingsCategory::Server,
                                       .name = "ZkLanTimeOut",
                                       .defaultNumber = 24 * 60,
                                       .whenUnreadable = 24 * 60,
                                       .storesDefault = false,
                                       .typedMaximum = 0x7FFF};
// The system report copies these two.
inline constexpr Setting kLoggingPath{SettingsCategory::Server, "LoggingPath", Text};
inline constexpr Setting kBindAddress{SettingsCategory::Server, "BindAddress", Text};

// Each subsection of SettingsCategory::ServerZkNetFiles
inline constexpr char kServedFileEntry[] = "<firm>:<user>";
inline constexpr Setting kServerFile{
    .category = SettingsCategory::ServerZkNetFiles, .name = "ServerFile", .type = Text, .subsection = kServedFileEntry};
/// In seconds.
inline constexpr Setting kRefreshTime{.category = SettingsCategory::ServerZkNetFiles,
                                      .name = "RefreshTime",
                                      .defaultNumber = 60000,
                                      .whenUnreadable = 10,
                                      .subsection = kServedFileEntry,
                                      .typedMaximum = 60000};
/// In minutes; one that cannot be read is none.
inline constexpr Setting kTimeout{.category = SettingsCategory::ServerZkNetFiles,
                                  .name = "Timeout",
                                  .defaultNumber = 10000,
                                  .subsection = kServedFileEntry,
                                  .typedMaximum = 10000};
inline constexpr Setting kSelection{.category = SettingsCategory::ServerZkNetFiles,
                                    .name = "Selection",
                                    .defaultNumber = 0xFFFFFFFF,
                                    .whenUnreadable = 1234,
                                    .subsection = kServedFileEntry};

inline constexpr Setting kClusters{SettingsCategory::ServerCluster, "", CodedTexts};
inline constexpr Setting kBlmFileList{SettingsCategory::ServerBlmFiles, "File", NumberedTexts};
/// By default a client has every right.
inline constexpr Setting kDefaultAccess{
    .category = SettingsCategory::ServerRemoteAccess, .name = "Default", .defaultNumber = 0x1F};
inline constexpr Setting kClientAccess{SettingsCategory::ServerRemoteAccess, "", NamedNumbers};

// The server monitor's view, which the system report copies.
inline constexpr Setting kMonitorAutoRefresh{SettingsCategory::ServerMonitor, "AutoRefresh"};
inline constexpr Setting kMonitorBrowseAtStartup{SettingsCategory::ServerMonitor, "BrowseAtStartup"};
inline constexpr Setting kMonitorRefreshTime{SettingsCategory::ServerMonitor, "RefreshTime"};
inline constexpr Setting kMonitorView{SettingsCategory::ServerMonitor, "View"};
inline constexpr Setting kMonitorZkNetDefault{SettingsCategory::ServerMonitor, "ZkNetDefault"};
inline constexpr Setting kMonitorZkNetFile{SettingsCategory::ServerMonitor, "ZkNetFile", Text};
inline constexpr Setting kMonitorZkLanDefault{SettingsCategory::ServerMonitor, "ZkLanDefault"};
inline constexpr Setting kMonitorZkLanServer{SettingsCategory::ServerMonitor, "ZkLanServer", Text};

} // namespace setting

/// Every setting, for the checks that must cover them all.
inline constexpr const Setting* kSettings[] = {
    &setting::kAdvancedView,
    &setting::kDefaultPages,
    &setting::kInstallFolder,
    &setting::kSubSystem,
    &setting::kBoxEntryHide,
    &setting::kParallelPorts,
    &setting::kSerialPorts,
    &setting::kPcCardPorts,
    &setting::kUsbPort,
    &setting::kPortClasses,
    &setting::kAcquireWait,
    &setting::kDelayFactor,
    &setting::kDiagnosis,
    &setting::kFailedAccess,
    &setting::kRecentInstallFolders,
    &setting::kIpPort,
    &setting::kServerList,
    &setting::kServerFiles,
    &setting::kZkLan,
    &setting::kZkNet,
    &setting::kAccessWdb,
    &setting::kNoBoxProgramming,
    &setting::kZkLanTimeOut,
    &setting::kLoggingPath,
    &setting::kBindAddress,
    &setting::kServerFile,
    &setting::kRefreshTime,
    &setting::kTimeout,
    &setting::kSelection,
    &setting::kClusters,
    &setting::kBlmFileList,
    &setting::kDefaultAccess,
    &setting::kClientAccess,
    &setting::kMonitorAutoRefresh,
    &setting::kMonitorBrowseAtStartup,
    &setting::kMonitorRefreshTime,
    &setting::kMonitorView,
    &setting::kMonitorZkNetDefault,
    &setting::kMonitorZkNetFile,
    &setting::kMonitorZkLanDefault,
    &setting::kMonitorZkLanServer,
};

/// The section of `store` where the setting lives; of a setting below each entry, the section that holds the entries.
SettingsSection SectionOf(dxs::Profiling& store, const Setting& setting, dxs::ProfilingMode mode = kCategoryMode);

/// The number of a Number setting in `section`: its default when it is missing, none when it is there but cannot be
/// read or is above the maximum. The store's "not found" errors, by which a section that has gone away shows, are
/// passed on.
std::optional<std::uint64_t> TryReadNumber(const SettingsSection& section, const Setting& setting);

/// TryReadNumber with the setting's fallback in place of none. Without a fallback, the store's error is passed on.
std::uint64_t ReadNumber(const SettingsSection& section, const Setting& setting);

void WriteNumber(const SettingsSection& section, const Setting& setting, std::uint64_t number);

/// The text of a Text setting in `section`; none when it is missing or cannot be read. The store's "not found"
/// errors are passed on, as by TryReadNumber.
std::optional<dxs::StringBase> TryReadText(const SettingsSection& section, const Setting& setting);

/// What WriteText does where the value is stored as a number.
enum class OverNumber
{
    Keep,   ///< A decimal text stays a number, which the driver reads as one.
    AsText, ///< The value becomes a text.
};

void WriteText(const SettingsSection& section, const Setting& setting, const dxs::StringBase& text,
               OverNumber overNumber = OverNumber::Keep);

} // namespace zks
