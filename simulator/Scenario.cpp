#include "simulator/Scenario.h"

#include "simulator/ScenarioLine.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace sim
{
namespace
{

template <typename T>
using Named = std::pair<std::string_view, T>;

constexpr Named<api::Ordinal> kFunctions[] = {
    {"GetVersion2", api::Ordinal::GetVersion2},
    {"Open2", api::Ordinal::Open2},
    {"Close2", api::Ordinal::Close2},
    {"Crypt2", api::Ordinal::Crypt2},
    {"ListPort2", api::Ordinal::ListPort2},
    {"ListBox2", api::Ordinal::ListBox2},
    {"UnSelect2", api::Ordinal::UnSelect2},
    {"QueryPort2", api::Ordinal::QueryPort2},
    {"QueryStatus2", api::Ordinal::QueryStatus2},
    {"Diagnose2", api::Ordinal::Diagnose2},
    {"Access2", api::Ordinal::Access2},
    {"Release2", api::Ordinal::Release2},
    {"QueryEntry2", api::Ordinal::QueryEntry2},
    {"EnumPorts2", api::Ordinal::EnumPorts2},
    {"QuerySystem2", api::Ordinal::QuerySystem2},
    {"EnumServers2", api::Ordinal::EnumServers2},
    {"ControlSystem2", api::Ordinal::ControlSystem2},
    {"QueryInfo2", api::Ordinal::QueryInfo2},
};

constexpr Named<api::EntryKind> kEntryKinds[] = {
    {"entry", api::EntryKind::Entry},   {"master", api::EntryKind::Master}, {"data", api::EntryKind::UserData},
    {"hidden", api::EntryKind::Hidden}, {"bad", api::EntryKind::Bad},
};

constexpr Named<std::int32_t> kFirstPortNumbers[] = {
    {"lpt", 1}, {"pccard", api::kFirstPcCardPort}, {"com", api::kFirstSerialPort}, {"usb", api::kFirstUsbPort}};

constexpr std::uint16_t kDefaultBoxType = 3;
constexpr std::uint16_t kLastRawType = 5;
constexpr std::uint16_t kExtendedTypeCount = 2;
constexpr std::uint32_t kAllOptions = (1U << api::BoxEntry::kOptionCount) - 1;
constexpr std::uint32_t kLastYear = 4095;

template <typename T, std::size_t Size>
std::optional<T> LookUp(const Named<T> (&table)[Size], std::string_view name)
{
    const auto row = std::ranges::find(table, name, &Named<T>::first);
    return row == std::end(table) ? std::nullopt : std::optional(row->second);
}

void TakeVersion(ScenarioLine& line, std::string_view name, api::VersionRecord& version)
{
    const auto text = line.TakeOption(name);
    if (!text)
        return;
    const bool isShort = std::ranges::count(*text, '.') == 1;
    const auto numbers = ParseNumbers(*text, isShort ? "." : "...", UINT16_MAX);
    const std::vector<std::uint16_t> words(numbers.begin(), numbers.end());
    version = isShort ? api::VersionRecord{words[0], words[1], 0, api::kReleaseLevel}
                      : api::VersionRecord{words[0], words[1], words[2], words[3]};
}

std::int32_t UsualPortNumber(std::string_view name)
{
    const std::size_t digits = std::min(name.find_first_of("0123456789"), name.size());
    const auto first = LookUp(kFirstPortNumbers, FoldCase(name.substr(0, digits)));
    if (!first)
        ThrowMistake("number= is needed for port", name);
    return digits == name.size() ? *first : *first + ParseAs<std::uint8_t>(name.substr(digits)) - 1;
}

std::uint32_t ParseDate(std::string_view text)
{
    const auto numbers = ParseNumbers(text, "--", kLastYear);
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(numbers[0])),
                                           std::chrono::month(numbers[1]), std::chrono::day(numbers[2])};
    api::EntryDate packed{};
    packed.year = numbers[0] & kLastYear;
    packed.month = static_cast<std::uint8_t>(numbers[1]);
    packed.day = static_cast<std::uint8_t>(numbers[2]);
    // A box can hold an impossible date, and so can a scenario.
    packed.dayOfWeek = date.ok() ? std::chrono::weekday(date).c_encoding() & 0xF : 0;
    return std::bit_cast<std::uint32_t>(packed);
}

void TakeLimits(ScenarioLine& line, api::BoxEntry& entry)
{
    if (const auto limit = line.TakeNumber<std::uint32_t>("limit"))
    {
        entry.flags |= api::BoxEntry::kLimitCounter;
        entry.value = *limit;
    }
    const auto days = line.TakeNumber<std::uint16_t>("days");
    if (const auto date = line.TakeOption("expires"))
    {
        entry.flags |= api::BoxEntry::kExpiresByDate;
        entry.value = ParseDate(*date);
        entry.extra = days.value_or(api::kNoDayCount);
    }
    else if (days)
    {
        entry.flags |= api::BoxEntry::kExpiresByDays;
        entry.extra = *days;
    }
    entry.flags |= ParseNumber(line.TakeOption("options").value_or("0"), kAllOptions) << api::BoxEntry::kOptionShift;
}

api::BoxEntry ReadEntry(ScenarioLine& line, api::EntryKind kind)
{
    api::BoxEntry entry;
    entry.flags = static_cast<std::uint32_t>(kind) | ParseNumber(line.TakeArgument(), api::BoxEntry::kNumberMask);
    if (kind == api::EntryKind::UserData)
    {
        entry.extra = ParseAs<std::uint8_t>(line.TakeArgument());
        entry.value = ParseNumber(line.TakeArgument());
    }
    else if (kind != api::EntryKind::Hidden)
    {
        entry.firstCode = ParseNumber(line.TakeArgument());
        entry.secondCode = ParseNumber(line.TakeArgument());
    }
    TakeLimits(line, entry);
    return entry;
}

Box ReadBox(ScenarioLine& line)
{
    Box box;
    const auto id = ParseNumbers(line.TakeArgument(), "-", UINT32_MAX);
    box.id = {.serial = id[1], .kind = static_cast<std::uint16_t>(id[0])};

    const auto type = line.TakeNumber<std::uint16_t>("type").value_or(kDefaultBoxType);
    if (type == 0 || type > kLastRawType + kExtendedTypeCount)
        ThrowMistake("unknown box type", std::to_string(type));
    box.header.extendedType = type > kLastRawType;
    box.header.rawType = box.block.rawType = type > kLastRawType ? type - kExtendedTypeCount : type;
    line.TakeNumber("config", box.header.configuration);
    box.hasHeader = !line.TakeFlag("noheader");

    line.TakeNumber("error", box.readError);
    if (line.TakeFlag("locked"))
        box.openError = api::Error::BoxLocked;
    if (line.TakeFlag("spent"))
        box.cryptError = api::Error::LimitReached;
    if (line.TakeFlag("expired"))
        box.cryptError = api::Error::Expired;
    box.isStuck = line.TakeFlag("stuck");
    box.flawedByte = line.TakeNumber<std::uint32_t>("flaw");
    return box;
}

void TakeTimeStamp(ScenarioLine& line, api::DiagnosisHeader& header)
{
    const auto text = line.TakeOption("time");
    if (!text)
        return;
    const auto numbers = ParseNumbers(*text, ".-::.", UINT16_MAX);
    auto number = numbers.begin();
    for (std::uint8_t* field : {&header.day, &header.month, &header.hour, &header.minute, &header.second})
        *field = static_cast<std::uint8_t>(*number++);
    header.millisecond = static_cast<std::uint16_t>(*number);
}

Bytes ReadEvent(ScenarioLine& line)
{
    api::DiagnosisHeader header;
    header.event = ParseAs<api::DiagnosisEvent>(line.TakeArgument());
    std::vector<std::uint32_t> values;
    while (line.HasArgument())
        values.push_back(ParseNumber(line.TakeArgument()));
    line.TakeNumber("size", header.size);
    TakeTimeStamp(line, header);

    Bytes data = line.TakeBytes("bytes");
    if (const auto text = line.TakeOption("text"))
        data.insert(data.end(), text->c_str(), text->c_str() + text->size() + 1);
    return MakeRecord(header, values, data);
}

Fault ReadFault(ScenarioLine& line, bool fails)
{
    const std::string name = line.TakeArgument();
    const auto function = LookUp(kFunctions, name);
    if (!function)
        ThrowMistake("unknown function", name);

    Fault fault;
    fault.function = *function;
    fault.subCode = line.TakeNumber<std::uint32_t>("sub");
    fault.handle = line.TakeNumber<api::Handle>("handle");
    fault.lastCall = line.TakeNumber<std::uint32_t>("call");
    fault.firstCall = fault.lastCall ? *fault.lastCall : line.TakeNumber<std::uint32_t>("from").value_or(1);
    if (fails)
    {
        fault.error = line.TakeNumber<api::Error>("error");
        if (!fault.error)
            ThrowMistake("error= is needed to fail", name);
        return fault;
    }
    fault.result = line.TakeNumber<std::uint32_t>("result");
    line.TakeNumber("at", fault.patchOffset);
    fault.patch = line.TakeBytes("bytes");
    return fault;
}

/// Builds a scenario line by line, and knows to which computer, port and boxes the next line belongs.
class Parser
{
public:
    void Read(ScenarioLine line)
    {
        if (line.IsEmpty())
            return;
        const std::string keyword = line.TakeArgument();
        if (keyword == "library")
            ReadLibrary(line);
        else if (keyword == "local")
            ReadComputer(line, m_scenario.local);
        else if (keyword == "server")
            AddServer(line);
        else if (keyword == "port")
            AddPort(line);
        else if (keyword == "box")
            AddBoxes(line);
        else if (keyword == "event")
            AddEvents(line);
        else if (keyword == "fail" || keyword == "lie")
            m_scenario.faults.push_back(ReadFault(line, keyword == "fail"));
        else if (const auto kind = LookUp(kEntryKinds, keyword))
            AddEntry(ReadEntry(line, *kind));
        else
            ThrowMistake("unknown keyword", keyword);
        line.Finish();
    }

    Scenario TakeScenario() { return std::move(m_scenario); }

private:
    static std::uint16_t TakeCopies(ScenarioLine& line) { return line.TakeNumber<std::uint16_t>("copies").value_or(1); }

    void ReadLibrary(ScenarioLine& line)
    {
        TakeVersion(line, "version", m_scenario.libraryVersion);
        m_scenario.serverList = line.TakeOption("servers");
        m_scenario.addressList = line.TakeOption("addresses");
    }

    void ReadComputer(ScenarioLine& line, Computer& computer)
    {
        TakeVersion(line, "version", computer.version.driver);
        line.TakeNumber("status", computer.status);
        computer.portList = line.TakeOption("ports");
        computer.service = line.TakeOption("service").value_or("");
        computer.recording.isOn = line.TakeFlag("recording");
        m_computer = &computer;
        m_port = nullptr;
        m_boxes = {};
    }

    void AddServer(ScenarioLine& line)
    {
        const std::size_t index = m_scenario.servers.size();
        Computer& server = m_scenario.servers.emplace_back();
        server.name = line.TakeArgument();
        server.address = line.TakeOption("address").value_or("");
        server.version.server = kDefaultVersion;
        TakeVersion(line, "program", server.version.server);
        line.TakeNumber("error", server.accessError);
        ReadComputer(line, server);

        if (server.name.empty() || !m_scenario.serverIndex.emplace(FoldCase(server.name), index).second)
            ThrowMistake("a server needs a name of its own, not", server.name);
        if (!server.address.empty())
            m_scenario.serverIndex.emplace(FoldCase(server.address), index);
    }

    void AddPort(ScenarioLine& line)
    {
        m_port = &m_computer->ports.emplace_back();
        m_boxes = {};
        m_port->name = line.TakeArgument();
        const auto number = line.TakeNumber<std::uint16_t>("number");
        m_port->number = number ? *number : UsualPortNumber(m_port->name);
        line.TakeNumber("address", m_port->hardware.address);
        line.TakeNumber("bus", m_port->hardware.busType);
        line.TakeNumber("busnumber", m_port->hardware.busNumber);
        m_port->systemDefault = m_port->hardware;
        line.TakeNumber("default", m_port->systemDefault.address);
        m_port->modes = line.TakeOption("modes").value_or("");
        line.TakeNumber("error", m_port->listError);
    }

    void AddBoxes(ScenarioLine& line)
    {
        if (!m_port)
            throw std::runtime_error("a box needs a port");
        Box box = ReadBox(line);
        const std::uint16_t copies = TakeCopies(line);
        for (std::uint16_t i = 0; i < copies; ++i, ++box.id.serial)
            m_port->Add(box);
        m_boxes = std::span(m_port->boxes).last(copies);
    }

    void AddEntry(const api::BoxEntry& entry)
    {
        if (m_boxes.empty() || m_boxes.front().block.count == api::kMaxEntries)
            throw std::runtime_error("an entry needs a box with room for it");
        for (Box& box : m_boxes)
            box.block.entries[box.block.count++] = entry;
    }

    void AddEvents(ScenarioLine& line)
    {
        const Bytes record = ReadEvent(line);
        std::vector<Bytes>& records = m_computer->recording.records;
        records.insert(records.end(), TakeCopies(line), record);
    }

    Scenario m_scenario;
    Computer* m_computer = &m_scenario.local;
    Port* m_port = nullptr;
    std::span<Box> m_boxes;
};

} // namespace

void Port::Add(const Box& box)
{
    if (!boxIndexByKindAndSerial.emplace(std::pair(box.id.kind, box.id.serial), boxes.size()).second)
        ThrowMistake("a second box with the serial", std::to_string(box.id.serial));
    boxes.push_back(box);
}

const Box* Port::Find(const api::BoxId& id) const
{
    const auto found = boxIndexByKindAndSerial.find({id.kind, id.serial});
    return found == boxIndexByKindAndSerial.end() ? nullptr : &boxes[found->second];
}

const Computer* Scenario::FindServer(std::string_view nameOrAddress) const
{
    const auto found = serverIndex.find(FoldCase(nameOrAddress));
    return found == serverIndex.end() ? nullptr : &servers[found->second];
}

Scenario ParseScenario(std::string_view text)
{
    Parser parser;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber)
    {
        try
        {
            parser.Read(ScenarioLine(line));
        }
        catch (const std::runtime_error& mistake)
        {
            throw std::runtime_error("scenario line " + std::to_string(lineNumber) + ": " + mistake.what());
        }
    }
    return parser.TakeScenario();
}

Bytes MakeRecord(api::DiagnosisHeader header, std::span<const std::uint32_t> values, ByteView moreData)
{
    if (header.size == 0)
        header.size =
            static_cast<std::uint16_t>(sizeof header + values.size() * sizeof(api::DiagnosisValue) + moreData.size());

    Bytes record;
    const auto append = [&record](ByteView bytes) { std::ranges::copy(bytes, std::back_inserter(record)); };
    append(BytesOf(header));
    for (const api::DiagnosisValue value : values)
        append(BytesOf(value));
    append(moreData);
    return record;
}

std::string FoldCase(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace sim
