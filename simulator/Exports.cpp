// The functions of the simulated API library. ZiDud64.def gives them their ordinals.

#include "simulator/Cipher.h"
#include "simulator/Library.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

using namespace sim;
using namespace zks::api;

// Declared through the shared signatures, so that a definition that differs from one does not compile.
extern "C"
{
    GetLastErrorFunction ZkbGetLastError;
    GetVersion2Function ZkbGetVersion2;
    Open2Function ZkbOpen2;
    Close2Function ZkbClose2;
    Crypt2Function ZkbCrypt2;
    ListPort2Function ZkbListPort2;
    ListBox2Function ZkbListBox2;
    UnSelect2Function ZkbUnSelect2;
    QueryPort2Function ZkbQueryPort2;
    QueryStatus2Function ZkbQueryStatus2;
    Diagnose2Function ZkbDiagnose2;
    Access2Function ZkbAccess2;
    Release2Function ZkbRelease2;
    QueryEntry2Function ZkbQueryEntry2;
    EnumPorts2Function ZkbEnumPorts2;
    QuerySystem2Function ZkbQuerySystem2;
    EnumServers2Function ZkbEnumServers2;
    ControlSystem2Function ZkbControlSystem2;
    QueryInfo2Function ZkbQueryInfo2;
}

namespace
{

constexpr std::uint32_t kDone = 1;

Library g_library;

template <typename SubCode = std::uint32_t>
Call MakeCall(Ordinal function, Handle handle, SubCode subCode = kNoSubCode, std::uint32_t value = 0)
{
    return {.function = function, .handle = handle, .subCode = static_cast<std::uint32_t>(subCode), .value = value};
}

void SetDetail(Call& call, std::string_view text)
{
    text.copy(call.detail.data(), call.detail.size() - 1);
}

MutableByteView AsBuffer(void* data, std::uint32_t size)
{
    return {static_cast<std::uint8_t*>(data), data ? size : 0};
}

/// Serves a call whose only output is `buffer`.
template <typename SubCode, typename Body>
std::uint32_t Answer(Ordinal function, Handle handle, SubCode subCode, void* data, std::uint32_t size, Body body)
{
    const MutableByteView buffer = AsBuffer(data, size);
    return g_library.Serve(MakeCall(function, handle, subCode, size), buffer, [&](Call&) -> std::uint32_t {
        Require(buffer.size() == size);
        return body(buffer);
    });
}

template <typename Record>
bool HaveSameBytes(const Record& a, const Record& b)
{
    static_assert(std::has_unique_object_representations_v<Record>);
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

/// Fills a buffer that must have just the record's size.
template <typename Record>
std::uint32_t DeliverRecord(MutableByteView buffer, const Record& record)
{
    Require(buffer.size() == sizeof record);
    std::ranges::copy(BytesOf(record), buffer.begin());
    return sizeof record;
}

/// Delivers as much of a head and its tail as fits, and answers the size of both.
std::uint32_t DeliverWhatFits(MutableByteView buffer, ByteView head, ByteView tail = {})
{
    for (const ByteView part : {head, tail})
    {
        const std::size_t size = std::min(part.size(), buffer.size());
        std::copy_n(part.begin(), size, buffer.begin());
        buffer = buffer.subspan(size);
    }
    return static_cast<std::uint32_t>(head.size() + tail.size());
}

ByteView WithClosingZero(const std::string& text)
{
    return TextBytes({text.c_str(), text.size() + 1});
}

/// Answers the size that the list needs when it does not fit, else its length.
std::uint32_t DeliverList(MutableByteView buffer, const std::string& list)
{
    const ByteView bytes = WithClosingZero(list);
    if (bytes.size() > buffer.size())
        return static_cast<std::uint32_t>(bytes.size());
    return DeliverWhatFits(buffer, bytes) - 1;
}

template <typename Item>
std::string Join(const std::vector<Item>& items, std::string Item::*text)
{
    std::string list;
    for (const Item& item : items)
        list.append(&item == items.data() ? 0 : 1, kListSeparator).append(item.*text);
    return list;
}

void FailUnlessAtLeast(const VersionRecord& version, std::uint16_t least)
{
    if (MakeVersion(version.major, version.minor) < least)
        throw Failure{Error::NotSupported};
}

SystemVersionRecord GetVersions(Handle subsystem)
{
    if (subsystem == kLibraryHandle)
        return {.driver = g_library.GetScenario().libraryVersion, .server = {}};
    return g_library.GetDriver(subsystem).version;
}

const Port& GetPort(Handle subsystem, PortArgument port, bool byNumber)
{
    Require(byNumber == (port <= UINT16_MAX));
    const std::string name = byNumber ? std::string() : FoldCase(reinterpret_cast<const char*>(port));
    for (const Port& candidate : g_library.GetDriver(subsystem).ports)
    {
        if (byNumber ? PortByNumber(candidate.number) == port : FoldCase(candidate.name) == name)
            return candidate;
    }
    throw Failure{Error::PortNotAvailable};
}

const Box& GetBox(Handle subsystem, PortArgument portNumber, const BoxId& id)
{
    const Port& port = GetPort(subsystem, portNumber, true);
    const Box* box = port.Find(id);
    if (!box)
        throw Failure{port.boxes.empty() ? Error::NoBoxAtPort : Error::BoxNotFound};
    return *box;
}

const Box& GetBox(const OpenedBox& opened)
{
    return GetBox(opened.subsystem, PortByNumber(opened.record.portNumber), opened.record.box);
}

void Record(Recording& recording, DiagnosisEvent event, std::span<const std::uint32_t> values = {})
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const DiagnosisHeader header{.event = event,
                                 .day = LOBYTE(now.wDay),
                                 .month = LOBYTE(now.wMonth),
                                 .hour = LOBYTE(now.wHour),
                                 .minute = LOBYTE(now.wMinute),
                                 .second = LOBYTE(now.wSecond),
                                 .millisecond = now.wMilliseconds};
    if (recording.isOn)
        recording.records.push_back(MakeRecord(header, values));
}

void ReadEvents(const Recording& recording, std::size_t first, MutableByteView block)
{
    Require(block.size() == kDiagnosisBlockSize);
    for (std::size_t i = first; i < recording.records.size() && recording.records[i].size() <= block.size(); ++i)
        block = block.subspan(DeliverWhatFits(block, recording.records[i]));
    DeliverWhatFits(block, BytesOf(DiagnosisHeader{}.size));
}

void SwitchRecording(Recording& recording, std::uint32_t on, MutableByteView state)
{
    Require(on <= 1);
    DeliverRecord(state, DiagnosisState{on});
    if (!std::exchange(recording.isOn, on != 0))
        Record(recording, DiagnosisEvent::RecordingStarted);
}

void WriteEvent(Recording& recording, Call& call, ByteView data)
{
    Require(data.size() % sizeof(std::uint32_t) == 0 && call.value <= UINT16_MAX);
    std::vector<std::uint32_t> values(data.size() / sizeof(std::uint32_t));
    std::ranges::copy(data, reinterpret_cast<std::uint8_t*>(values.data()));

    std::string detail;
    for (const std::uint32_t value : values)
        detail.append(detail.empty() ? "" : " ").append(std::to_string(value));
    SetDetail(call, detail);
    Record(recording, static_cast<DiagnosisEvent>(call.value), values);
}

} // namespace

Error ZkbGetLastError()
{
    return g_library.LastError();
}

// The library and its subsystems

std::uint32_t ZkbGetVersion2(Handle subsystem)
{
    return g_library.Serve(MakeCall(Ordinal::GetVersion2, subsystem), {}, [&](Call&) {
        const VersionRecord version = GetVersions(subsystem).driver;
        return SwapVersionBytes(MakeVersion(version.major, version.minor));
    });
}

std::uint32_t ZkbQueryInfo2(Handle subsystem, InfoQuery query, void* data, std::uint32_t size)
{
    return Answer(Ordinal::QueryInfo2, subsystem, query, data, size, [&](MutableByteView buffer) {
        Require(query == (subsystem > kLocalHandle ? InfoQuery::ServerVersion : InfoQuery::LocalVersion));
        const SystemVersionRecord versions = GetVersions(subsystem);
        FailUnlessAtLeast(versions.driver, kVersionWithVersionRecords);
        return size == sizeof versions ? DeliverRecord(buffer, versions) : DeliverRecord(buffer, versions.driver);
    });
}

std::uint32_t ZkbQueryStatus2(Handle subsystem, std::uint32_t subCode, std::uint32_t* status, std::uint32_t size)
{
    return Answer(Ordinal::QueryStatus2, subsystem, subCode, status, size, [&](MutableByteView buffer) {
        Require(subCode == kNoSubCode);
        return DeliverRecord(buffer, g_library.GetDriver(subsystem).status);
    });
}

std::uint32_t ZkbControlSystem2(Handle subsystem, ControlCode code, void* reserved, std::uint32_t value)
{
    return g_library.Serve(MakeCall(Ordinal::ControlSystem2, subsystem, code, value), {}, [&](Call&) {
        Require(!reserved && ((code == ControlCode::Scan && value == kControlBeginScan) ||
                              (code == ControlCode::Settings && value == kControlReloadSettings)));
        g_library.GetDriver(subsystem);
        return kDone;
    });
}

std::uint32_t ZkbDiagnose2(Handle subsystem, DiagnoseFunction function, void* data, std::uint32_t size,
                           std::uint32_t argument)
{
    const MutableByteView buffer = AsBuffer(data, size);
    return g_library.Serve(MakeCall(Ordinal::Diagnose2, subsystem, function, argument), buffer, [&](Call& call) {
        Require(buffer.size() == size);
        Recording& recording = g_library.GetRecording(subsystem);
        switch (function)
        {
        case DiagnoseFunction::Read:
            ReadEvents(recording, argument, buffer);
            return kDone;
        case DiagnoseFunction::Clear:
            Require(!data && argument == 0);
            recording.records.clear();
            return kDone;
        case DiagnoseFunction::Switch:
            SwitchRecording(recording, argument, buffer);
            return kDone;
        case DiagnoseFunction::Write:
            WriteEvent(recording, call, buffer);
            return kDone;
        }
        Reject();
    });
}

// Servers

std::uint32_t ZkbEnumServers2(ServerListing listing, char* data, std::uint32_t size)
{
    return Answer(Ordinal::EnumServers2, kLibraryHandle, listing, data, size, [&](MutableByteView buffer) {
        const Scenario& scenario = g_library.GetScenario();
        if (listing == ServerListing::Names)
            return DeliverList(buffer, scenario.serverList.value_or(Join(scenario.servers, &Computer::name)));
        Require(listing == ServerListing::Addresses);
        FailUnlessAtLeast(scenario.libraryVersion, kVersionWithServerAddresses);
        return DeliverList(buffer, scenario.addressList.value_or(Join(scenario.servers, &Computer::address)));
    });
}

Handle ZkbAccess2(AccessMode mode, const AccessRecord* record)
{
    return g_library.Serve(MakeCall(Ordinal::Access2, kLibraryHandle, mode), {}, [&](Call& call) {
        Require(mode == AccessMode::Server && record && record->clientName && record->server);
        Require(HaveSameBytes(*record, {.clientName = record->clientName, .server = record->server}));
        SetDetail(call, std::string(record->clientName) + '@' + record->server);

        const Computer* server = g_library.GetScenario().FindServer(record->server);
        if (!server)
            throw Failure{Error::ServerNotFound};
        FailOn(server->accessError);
        return g_library.OpenServer(*server);
    });
}

std::uint32_t ZkbRelease2(Handle subsystem)
{
    return g_library.Serve(MakeCall(Ordinal::Release2, subsystem), {}, [&](Call&) {
        Require(subsystem != kLocalHandle);
        g_library.ReleaseServer(subsystem);
        return kDone;
    });
}

std::uint32_t ZkbQuerySystem2(Handle subsystem, SystemQuery query, void* data, std::uint32_t size)
{
    return Answer(Ordinal::QuerySystem2, subsystem, query, data, size, [&](MutableByteView buffer) {
        Require(subsystem != kLocalHandle && size >= sizeof(SystemRecord));
        const Computer& server = g_library.GetComputer(subsystem);
        if (query == SystemQuery::Name)
        {
            const SystemRecord record{.name = static_cast<const char*>(data) + sizeof(SystemRecord)};
            return DeliverWhatFits(buffer, BytesOf(record), WithClosingZero(server.name));
        }
        Require(query == SystemQuery::Address);
        if (server.address.empty())
            throw Failure{Error::NotSupported};
        return DeliverWhatFits(buffer, WithClosingZero(server.address));
    });
}

// Ports

std::uint32_t ZkbEnumPorts2(Handle subsystem, std::uint32_t subCode, char* data, std::uint32_t size)
{
    return Answer(Ordinal::EnumPorts2, subsystem, subCode, data, size, [&](MutableByteView buffer) {
        Require(subCode == kNoSubCode);
        const Computer& computer = g_library.GetDriver(subsystem);
        return DeliverList(buffer, computer.portList.value_or(Join(computer.ports, &Port::name)));
    });
}

std::uint32_t ZkbQueryPort2(Handle subsystem, PortQuery query, PortArgument port, void* data, std::uint32_t size)
{
    return Answer(Ordinal::QueryPort2, subsystem, query, data, size, [&](MutableByteView buffer) {
        switch (query)
        {
        case PortQuery::SystemDefault:
            return DeliverRecord(buffer, GetPort(subsystem, port, false).systemDefault);
        case PortQuery::HardwareByName:
        case PortQuery::HardwareByNumber:
            return DeliverRecord(buffer, GetPort(subsystem, port, query == PortQuery::HardwareByNumber).hardware);
        case PortQuery::NumberOfName:
            return DeliverRecord(buffer, PortNumberRecord{.number = GetPort(subsystem, port, false).number});
        case PortQuery::NameOfNumber: {
            PortNameRecord record;
            GetPort(subsystem, port, true).name.copy(record.name.data(), record.name.size());
            return DeliverRecord(buffer, record);
        }
        case PortQuery::ModesByName:
        case PortQuery::ModesByNumber: {
            PortModeRecord record;
            const Port& found = GetPort(subsystem, port, query == PortQuery::ModesByNumber);
            found.modes.copy(record.text.data(), record.text.size());
            return DeliverRecord(buffer, record);
        }
        }
        Reject();
    });
}

std::uint32_t ZkbListPort2(Handle subsystem, PortListing listing, PortArgument port, void* data, std::uint32_t size)
{
    return Answer(Ordinal::ListPort2, subsystem, listing, data, size, [&](MutableByteView buffer) {
        Require(listing == PortListing::ByName || listing == PortListing::ByNumber);
        const Port& found = GetPort(subsystem, port, listing == PortListing::ByNumber);
        FailOn(found.listError);

        Bytes ids;
        for (const Box& box : found.boxes)
            std::ranges::copy(BytesOf(box.id), std::back_inserter(ids));
        const BoxListHeader header{.count = static_cast<std::uint16_t>(found.boxes.size())};
        return DeliverWhatFits(buffer, BytesOf(header), ids);
    });
}

// Boxes

std::uint32_t ZkbListBox2(Handle subsystem, BoxListing listing, PortArgument port, const BoxId* id, void* data,
                          std::uint32_t size)
{
    return Answer(Ordinal::ListBox2, subsystem, listing, data, size, [&](MutableByteView buffer) {
        Require(id && (listing == BoxListing::Entries || listing == BoxListing::Header));
        const Box& box = GetBox(subsystem, port, *id);
        FailOn(box.readError);
        if (listing == BoxListing::Entries)
            return DeliverRecord(buffer, box.block);
        if (!box.hasHeader)
            throw Failure{Error::NotSupported};
        return DeliverRecord(buffer, box.header);
    });
}

Handle ZkbOpen2(Handle subsystem, OpenMode mode, const void* reserved1, std::uint32_t reserved2,
                std::uint32_t reserved3, const OpenRecord* record)
{
    return g_library.Serve(MakeCall(Ordinal::Open2, subsystem, mode, record ? record->entryNumber : 0), {}, [&](Call&) {
        Require(mode == OpenMode::ByRecord && !reserved1 && reserved2 == 0 && reserved3 == 0 && record);
        Require(HaveSameBytes(*record, {.access = record->access,
                                        .portNumber = record->portNumber,
                                        .box = record->box,
                                        .entryNumber = record->entryNumber,
                                        .entryCode = record->entryCode}));
        const OpenedBox opened{.subsystem = subsystem, .record = *record};
        CheckOpening(GetBox(opened), *record);
        return g_library.OpenBox(opened);
    });
}

std::uint32_t ZkbClose2(Handle box)
{
    return g_library.Serve(MakeCall(Ordinal::Close2, box), {}, [&](Call&) {
        g_library.CloseBox(box);
        return kDone;
    });
}

std::uint32_t ZkbCrypt2(Handle box, std::uint32_t subCode, void* data, const CryptRecord* record, std::uint32_t size,
                        void* reserved)
{
    const MutableByteView buffer = AsBuffer(data, size);
    const std::uint32_t selectionCode = record ? record->selectionCode : 0;
    return g_library.Serve(MakeCall(Ordinal::Crypt2, box, subCode, selectionCode), buffer, [&](Call&) {
        Require(subCode == kNoSubCode && !buffer.empty() && record && !reserved);
        Require(HaveSameBytes(*record, {.selectionCode = selectionCode}));
        OpenedBox& opened = g_library.GetOpenedBox(box);
        Encrypt(GetBox(opened), opened, selectionCode, buffer);
        return kDone;
    });
}

std::uint32_t ZkbUnSelect2(Handle box)
{
    return g_library.Serve(MakeCall(Ordinal::UnSelect2, box), {}, [&](Call&) {
        g_library.GetOpenedBox(box);
        return kDone;
    });
}

std::uint32_t ZkbQueryEntry2(Handle box, std::uint32_t subCode, OpenedEntryRecord* record, std::uint32_t size)
{
    return Answer(Ordinal::QueryEntry2, box, subCode, record, size, [&](MutableByteView buffer) {
        Require(subCode == kNoSubCode);
        return DeliverRecord(buffer, OpenedEntryRecord{.portNumber = g_library.GetOpenedBox(box).record.portNumber});
    });
}
