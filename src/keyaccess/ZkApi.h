#pragma once

// The binary interface of the API library: ordinals, signatures, sub-codes, error codes and records.
// Header-only, because the simulator implements the same contract without linking any of the applet's code.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zks::api
{

inline constexpr char kLibraryName[] = "ZiDud64.dll";

/// Separates the items of the port, server and mode lists.
inline constexpr char kListSeparator = '|';

// Handles

/// A subsystem (the library, the local driver or a server from ZkbAccess2) or a box opened by ZkbOpen2.
using Handle = std::uint32_t;

inline constexpr Handle kNoHandle = 0;      ///< The answer of a failed ZkbAccess2 or ZkbOpen2.
inline constexpr Handle kLibraryHandle = 0; ///< The library itself; only for version queries.
inline constexpr Handle kLocalHandle = 1;   ///< The local driver; never released.

// Errors

/// What ZkbGetLastError answers. The library may give values that have no name here.
enum class Error : std::uint32_t
{
    None = 0,
    NoDriver = 1,
    PortNotAvailable = 3,
    InvalidParameter = 4,
    InvalidHandle = 5,
    BufferTooSmall = 6,
    BoxNotFound = 7,
    NoBoxAtPort = 8,
    FunctionMissing = 9,
    NotSupported = 11,
    TestFailed = 15,
    FirstPhysical = 16, ///< From here to LastPhysical the box itself has refused or failed.
    EntryNotFound = 17,
    PowerTooLow = 22,
    BoxLocked = 23,
    LimitReached = 24,
    LastPhysical = 31,
    PortInUse = 32,
    Expired = 35,
    NoNetwork = 96,
    NetworkNotReady = 99,
    ServerBusy = 102,
    ServerRefused = 103,
    ServerNotFound = 105,
    LibraryMissing = 128,
};

// Versions

/// The form in which versions are compared: major * 256 + minor.
constexpr std::uint16_t MakeVersion(unsigned major, unsigned minor)
{
    return static_cast<std::uint16_t>((major & 0xFF) << 8 | (minor & 0xFF));
}

/// Turns the answer of ZkbGetVersion2, whose low byte is the major version, into a comparable version, and back.
constexpr std::uint16_t SwapVersionBytes(std::uint32_t version)
{
    return MakeVersion(version, version >> 8);
}

inline constexpr std::uint16_t kVersionWithServerAddresses = MakeVersion(2, 41);
inline constexpr std::uint16_t kVersionWithVersionRecords = MakeVersion(2, 60);

/// The level of a finished release.
inline constexpr std::uint16_t kReleaseLevel = 500;

struct VersionRecord
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t level = 0;
    std::array<std::uint16_t, 4> reserved{};
};
static_assert(sizeof(VersionRecord) == 16 && offsetof(VersionRecord, level) == 6);

/// The long form of a version query.
struct SystemVersionRecord
{
    VersionRecord driver;
    VersionRecord server; ///< The server program; all 0 for the local driver and for an old server.
};
static_assert(sizeof(SystemVersionRecord) == 32 && offsetof(SystemVersionRecord, server) == 16);

// Subsystems

/// The bit of the status word that says that the boxes are reached through the kernel driver.
inline constexpr std::uint32_t kStatusKernelDriver = 0x02;

/// Values for ControlCode::Settings and ControlCode::Scan.
inline constexpr std::uint32_t kControlReloadSettings = 2;
inline constexpr std::uint32_t kControlBeginScan = 8;

/// Asks ZkbAccess2 for a server. The library insists on the preset values.
struct AccessRecord
{
    std::array<std::uint32_t, 3> reserved1{};
    std::uint32_t flags = 256;
    std::uint8_t clientMinor = 10;
    std::uint8_t clientMajor = 2;
    std::array<std::uint8_t, 6> reserved2{};
    const char* clientName = nullptr;
    const char* server = nullptr; ///< Name or address.
    std::array<std::uint8_t, 40> reserved3{};
};
static_assert(sizeof(AccessRecord) == 80 && offsetof(AccessRecord, flags) == 12);
static_assert(offsetof(AccessRecord, clientMinor) == 16 && offsetof(AccessRecord, clientMajor) == 17);
static_assert(offsetof(AccessRecord, clientName) == 24 && offsetof(AccessRecord, server) == 32);

/// The start of the answer to SystemQuery::Name. The text follows it in the same buffer.
struct SystemRecord
{
    std::uint64_t reserved1 = 0;
    const char* name = nullptr;
    std::array<std::uint8_t, 16> reserved2{};
};
static_assert(sizeof(SystemRecord) == 32 && offsetof(SystemRecord, name) == 8);

// Ports

/// The address of a port's name, or a port's 16-bit number: the sub-code of the call says which.
using PortArgument = std::uintptr_t;

inline PortArgument PortByName(const char* name)
{
    return reinterpret_cast<PortArgument>(name);
}

constexpr PortArgument PortByNumber(std::int32_t number)
{
    return static_cast<std::uint16_t>(number);
}

/// Each kind of port but the parallel ones has a range of kPortsPerKind numbers.
inline constexpr std::int32_t kFirstPcCardPort = 32;
inline constexpr std::int32_t kFirstSerialPort = 40;
inline constexpr std::int32_t kFirstUsbPort = 48;
inline constexpr std::int32_t kPortsPerKind = 8;

inline constexpr std::uint8_t kNoBus = 255;

struct PortHardwareRecord
{
    std::uint32_t address = 0;
    std::array<std::uint32_t, 2> reserved1{};
    std::uint8_t busType = kNoBus;
    std::uint8_t busNumber = 0;
    std::uint16_t reserved2 = 0;
};
static_assert(sizeof(PortHardwareRecord) == 16 && offsetof(PortHardwareRecord, busType) == 12);

struct PortNumberRecord
{
    std::uint32_t reserved1 = 0;
    std::int32_t number = 0;
    std::array<std::uint32_t, 2> reserved2{};
};
static_assert(sizeof(PortNumberRecord) == 16 && offsetof(PortNumberRecord, number) == 4);

struct PortNameRecord
{
    std::array<std::uint32_t, 4> reserved{};
    std::array<char, 32> name{}; ///< Without a closing zero when it is full.
};
static_assert(sizeof(PortNameRecord) == 48 && offsetof(PortNameRecord, name) == 16);

struct PortModeRecord
{
    std::array<char, 40> text{}; ///< A list of up to four items.
};
static_assert(sizeof(PortModeRecord) == 40);

// Boxes

struct BoxId
{
    std::uint32_t serial = 0;
    std::uint16_t kind = 0;
    std::uint16_t reserved = 0;
};
static_assert(sizeof(BoxId) == 8 && offsetof(BoxId, kind) == 4);

/// The start of the answer of ZkbListPort2. The ids follow it.
struct BoxListHeader
{
    std::uint32_t reserved1 = 0;
    std::uint16_t count = 0;
    std::uint16_t reserved2 = 0;
};
static_assert(sizeof(BoxListHeader) == 8 && offsetof(BoxListHeader, count) == 4);

struct BoxHeader
{
    std::uint32_t reserved1 = 0;
    std::uint16_t rawType = 0;
    std::array<std::uint16_t, 3> reserved2{};
    std::uint32_t configuration = 0;
    std::uint16_t reserved3 = 0;
    std::uint16_t extendedType = 0; ///< Not 0 for the box types 6 and 7.

    constexpr bool HasConfigurationBit(unsigned index) const { return (configuration >> index & 1U) != 0; }
};
static_assert(sizeof(BoxHeader) == 20 && offsetof(BoxHeader, rawType) == 4);
static_assert(offsetof(BoxHeader, configuration) == 12 && offsetof(BoxHeader, extendedType) == 18);

enum class EntryKind : std::uint32_t
{
    Empty = 0x000,
    Entry = 0x100,
    Master = 0x200,
    UserData = 0x300,
    Hidden = 0xD00,
    Bad = 0xE00,
};

/// BoxEntry::value of an entry that expires by date.
struct EntryDate
{
    std::uint32_t day : 8;
    std::uint32_t month : 8;
    std::uint32_t year : 12;
    std::uint32_t dayOfWeek : 4; ///< 0 is Sunday.
};
static_assert(sizeof(EntryDate) == 4);

/// BoxEntry::extra of an entry that expires by date and counts no days.
inline constexpr std::uint16_t kNoDayCount = 0xFFFF;

struct BoxEntry
{
    static constexpr std::uint32_t kNumberMask = 0x000F;
    static constexpr std::uint32_t kKindMask = 0x0F00;
    static constexpr std::uint32_t kLimitCounter = 0x1000;
    static constexpr std::uint32_t kExpiresByDays = 0x2000;
    static constexpr std::uint32_t kExpiresByDate = 0x4000;
    static constexpr std::uint32_t kAnyLimit = kLimitCounter | kExpiresByDays | kExpiresByDate;
    static constexpr unsigned kOptionShift = 16; ///< The options of an expiry start at this bit.
    static constexpr unsigned kOptionCount = 3;

    std::uint32_t flags = 0; ///< Number, kind, limits and options.
    std::uint32_t firstCode = 0;
    std::uint32_t secondCode = 0; ///< Selects the entry when the box is opened.
    std::uint32_t value = 0;      ///< Limit counter, user data or an EntryDate.
    std::uint32_t extra = 0;      ///< Day count, or the small value of user data.

    constexpr unsigned Number() const { return flags & kNumberMask; }
    constexpr EntryKind Kind() const { return static_cast<EntryKind>(flags & kKindMask); }
    constexpr bool HasAny(std::uint32_t bits) const { return (flags & bits) != 0; }

    constexpr bool IsEmpty() const { return Kind() == EntryKind::Empty; }
    constexpr bool HasLimitCounter() const { return HasAny(kLimitCounter); }
    constexpr bool ExpiresByDays() const { return HasAny(kExpiresByDays); }
    constexpr bool ExpiresByDate() const { return HasAny(kExpiresByDate); }
    constexpr bool Expires() const { return HasAny(kExpiresByDays | kExpiresByDate); }
    /// Whether it has a limit counter or an expiry.
    constexpr bool IsLimited() const { return HasAny(kAnyLimit); }
    /// Whether the expiry has the option with this index, from 0 to below kOptionCount.
    constexpr bool HasOption(unsigned index) const { return HasAny(1U << (kOptionShift + index)); }

    /// Of user data and of an expiry by days.
    constexpr std::uint8_t SmallValue() const { return static_cast<std::uint8_t>(extra); }
    /// Of an expiry by date.
    EntryDate Date() const { return std::bit_cast<EntryDate>(value); }

    /// Of an expiry by date; none when it counts no days.
    constexpr std::optional<std::uint16_t> DayCount() const
    {
        const auto days = static_cast<std::uint16_t>(extra);
        return days == kNoDayCount ? std::nullopt : std::optional(days);
    }
};
static_assert(sizeof(BoxEntry) == 20);

inline constexpr std::size_t kMaxEntries = 10;

struct EntryBlock
{
    std::uint32_t reserved = 0;
    std::uint16_t rawType = 0;
    std::uint16_t count = 0; ///< As the box says; may exceed kMaxEntries.
    std::array<BoxEntry, kMaxEntries> entries{};

    /// The entries that `count` covers, as far as the block holds them.
    constexpr std::span<const BoxEntry> Counted() const
    {
        return std::span(entries).first(std::min<std::size_t>(count, kMaxEntries));
    }
};
static_assert(sizeof(EntryBlock) == 208 && offsetof(EntryBlock, rawType) == 4 && offsetof(EntryBlock, entries) == 8);

// Encryption

/// Added to the box type's access class in OpenRecord::access.
inline constexpr std::uint32_t kOpenByBoxId = 0x100000;

/// A bit of CryptRecord::selectionCode that only boxes of access class 1 and above understand.
inline constexpr std::uint32_t kSelectionHighBit = 0x80000000;

struct OpenRecord
{
    std::uint32_t access = 0;
    std::uint32_t reserved1 = 0;
    std::int32_t portNumber = 0;
    std::array<std::uint32_t, 3> reserved2{};
    BoxId box;
    std::uint16_t reserved3 = 0;
    std::uint16_t entryNumber = 0;
    std::uint32_t reserved4 = 0;
    std::uint32_t entryCode = 0; ///< The entry's second code.
    std::uint32_t reserved5 = 0;
};
static_assert(sizeof(OpenRecord) == 48 && offsetof(OpenRecord, portNumber) == 8 && offsetof(OpenRecord, box) == 24);
static_assert(offsetof(OpenRecord, entryNumber) == 34 && offsetof(OpenRecord, entryCode) == 40);

struct CryptRecord
{
    std::uint32_t algorithm = 1;
    std::uint32_t reserved1 = 0;
    std::uint32_t selectionCode = 0;
    std::array<std::uint32_t, 7> reserved2{};
};
static_assert(sizeof(CryptRecord) == 40 && offsetof(CryptRecord, selectionCode) == 8);

/// The answer of ZkbQueryEntry2: where an opened box is.
struct OpenedEntryRecord
{
    std::array<std::uint32_t, 2> reserved1{};
    std::int32_t portNumber = 0;
    std::array<std::uint32_t, 9> reserved2{};
};
static_assert(sizeof(OpenedEntryRecord) == 48 && offsetof(OpenedEntryRecord, portNumber) == 8);

// Diagnosis

inline constexpr std::size_t kDiagnosisBlockSize = 4096;

/// The answer to DiagnoseFunction::Switch: not 0 while events are recorded.
using DiagnosisState = std::uint64_t;

/// One value of a recorded event. Events are written with 32-bit values, each of which is widened to this.
using DiagnosisValue = std::uint64_t;

enum class DiagnosisEvent : std::uint16_t
{
    None = 0,
    Text = 1, ///< Its data is a zero-terminated text instead of values.
    BufferOverflow = 2,
    RecordingStarted = 3,
    TestDataUnchanged = 22,
    TestDataDiffers = 23,
    TestFailed = 24,
};

/// The start of a recorded event. Its data follows it.
struct DiagnosisHeader
{
    std::uint16_t size = 0; ///< Of header and data; 0 ends the block.
    DiagnosisEvent event = DiagnosisEvent::None;
    std::uint8_t reserved = 0;
    std::uint8_t day = 0; ///< 0 when the event has no time stamp.
    std::uint8_t month = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint16_t millisecond = 0;
};
static_assert(sizeof(DiagnosisHeader) == 12 && offsetof(DiagnosisHeader, day) == 5);
static_assert(offsetof(DiagnosisHeader, millisecond) == 10);

// Sub-codes

/// The sub-code of the functions that know only one.
inline constexpr std::uint32_t kNoSubCode = 0;

enum class OpenMode : std::uint32_t
{
    ByRecord = 16,
};

enum class AccessMode : std::uint32_t
{
    Server = 258,
};

enum class PortListing : std::uint32_t
{
    ByName = 256,
    ByNumber = 264,
};

enum class BoxListing : std::uint32_t
{
    Entries = 264, ///< EntryBlock
    Header = 280,  ///< BoxHeader
};

enum class PortQuery : std::uint32_t
{
    SystemDefault = 0,      ///< PortHardwareRecord of a named port, as the system reports it.
    HardwareByName = 256,   ///< PortHardwareRecord
    HardwareByNumber = 264, ///< PortHardwareRecord
    NumberOfName = 272,     ///< PortNumberRecord
    NameOfNumber = 280,     ///< PortNameRecord
    ModesByName = 288,      ///< PortModeRecord
    ModesByNumber = 296,    ///< PortModeRecord
};

enum class DiagnoseFunction : std::uint32_t
{
    Read = 0,    ///< One block; the argument is the number of records already read.
    Clear = 16,  ///< No buffer and no argument.
    Switch = 32, ///< The argument is 1 for on and 0 for off; answers a DiagnosisState.
    Write = 48,  ///< The buffer holds 32-bit values; the argument is the event.
};

enum class SystemQuery : std::uint32_t
{
    Name = 0,     ///< SystemRecord and the text that it points to.
    Address = 32, ///< A zero-terminated text.
};

enum class ServerListing : std::uint32_t
{
    Names = 256,
    Addresses = 257,
};

enum class ControlCode : std::uint32_t
{
    Scan = 0,
    Settings = 256,
};

enum class InfoQuery : std::uint32_t
{
    LocalVersion = 17,  ///< VersionRecord or SystemVersionRecord of the library or the local driver.
    ServerVersion = 19, ///< The same of a server.
};

// Functions

enum class Ordinal : std::uint16_t
{
    GetLastError = 20,
    GetVersion2 = 33,
    Open2 = 34,
    Close2 = 35,
    Crypt2 = 37,
    ListPort2 = 38,
    ListBox2 = 39,
    UnSelect2 = 41,
    QueryPort2 = 42,
    QueryStatus2 = 43,
    Diagnose2 = 44,
    Access2 = 45,
    Release2 = 46,
    QueryEntry2 = 47,
    EnumPorts2 = 48,
    QuerySystem2 = 50,
    EnumServers2 = 52,
    ControlSystem2 = 54,
    QueryInfo2 = 61,
};

/// All ordinals of the library lie below this.
inline constexpr std::size_t kOrdinalCount = 73;

// The signatures, named like their ordinals. A result of 0 is a failure, whose reason ZkbGetLastError gives.

using GetLastErrorFunction = Error();

/// Answers the version with the major in the low byte.
using GetVersion2Function = std::uint32_t(Handle subsystem);

/// The three arguments between mode and record are null, 0 and 0.
using Open2Function = Handle(Handle subsystem, OpenMode mode, const void* reserved1, std::uint32_t reserved2,
                             std::uint32_t reserved3, const OpenRecord* record);

using Close2Function = std::uint32_t(Handle box);

/// Transforms the data in place; doing so twice restores it.
using Crypt2Function = std::uint32_t(Handle box, std::uint32_t subCode, void* data, const CryptRecord* record,
                                     std::uint32_t size, void* reserved);

/// Answers the size that the list needs, also when the buffer is smaller.
using ListPort2Function = std::uint32_t(Handle subsystem, PortListing listing, PortArgument port, void* buffer,
                                        std::uint32_t size);

/// The port is always given by number.
using ListBox2Function = std::uint32_t(Handle subsystem, BoxListing listing, PortArgument port, const BoxId* box,
                                       void* buffer, std::uint32_t size);

using UnSelect2Function = std::uint32_t(Handle box);

/// Answers the number of bytes delivered.
using QueryPort2Function = std::uint32_t(Handle subsystem, PortQuery query, PortArgument port, void* buffer,
                                         std::uint32_t size);

using QueryStatus2Function = std::uint32_t(Handle subsystem, std::uint32_t subCode, std::uint32_t* status,
                                           std::uint32_t size);

using Diagnose2Function = std::uint32_t(Handle subsystem, DiagnoseFunction function, void* buffer, std::uint32_t size,
                                        std::uint32_t argument);

using Access2Function = Handle(AccessMode mode, const AccessRecord* record);

using Release2Function = std::uint32_t(Handle subsystem);

using QueryEntry2Function = std::uint32_t(Handle box, std::uint32_t subCode, OpenedEntryRecord* record,
                                          std::uint32_t size);

/// Without a buffer, answers the size of the list with its closing zero byte; with one, the length without it.
using EnumPorts2Function = std::uint32_t(Handle subsystem, std::uint32_t subCode, char* buffer, std::uint32_t size);

/// Answers the size that the answer needs, also when the buffer is smaller.
using QuerySystem2Function = std::uint32_t(Handle subsystem, SystemQuery query, void* buffer, std::uint32_t size);

/// Counts like EnumPorts2Function.
using EnumServers2Function = std::uint32_t(ServerListing listing, char* buffer, std::uint32_t size);

using ControlSystem2Function = std::uint32_t(Handle subsystem, ControlCode code, void* reserved, std::uint32_t value);

using QueryInfo2Function = std::uint32_t(Handle subsystem, InfoQuery query, void* buffer, std::uint32_t size);

} // namespace zks::api
