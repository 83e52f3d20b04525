#include "keyaccess/Port.h"

#include "framework/Bytes.h"
#include "keyaccess/Answer.h"
#include "keyaccess/BoxType.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/ErrorMaps.h"
#include "keyaccess/SubSystem.h"
#include "resources/KeyAccessIds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zks
{
namespace
{

constexpr char kNoName[] = "(none)";
constexpr std::array kBusNames{"Local", "ISA", "EISA", "MCA", "TurbC", "PCI"};

/// Room for so many boxes that listing them seldom takes a second call.
constexpr std::size_t kUsualBoxListSize = sizeof(api::BoxListHeader) + 80 * sizeof(api::BoxId);

/// As many ids as the list claims and its bytes really hold.
std::vector<api::BoxId> ParseBoxList(ByteView list)
{
    const std::size_t claimed = ReadRecord<api::BoxListHeader>(list).value_or(api::BoxListHeader{}).count;
    std::vector<api::BoxId> ids;
    while (ids.size() < claimed)
    {
        const auto id = ReadRecord<api::BoxId>(list, sizeof(api::BoxListHeader) + ids.size() * sizeof(api::BoxId));
        if (!id)
            break;
        ids.push_back(*id);
    }
    return ids;
}

PortHardware DescribeHardware(const api::PortHardwareRecord& record)
{
    PortHardware hardware{.address = record.address};
    if (record.address != 0)
        hardware.addressText = Printf("0x%04X", record.address);
    if (record.busType != api::kNoBus)
    {
        hardware.busText =
            record.busType < kBusNames.size() ? kBusNames[record.busType] : Printf("#%u", record.busType);
        hardware.busText.AppendFormat("[%u]", record.busNumber);
    }
    return hardware;
}

/// Each item of `list` is a mode's name, optionally followed by a comma and its option.
dxs::StringBase DescribeModes(std::string_view list)
{
    constexpr std::size_t kModeCount = 4;
    std::vector<std::string_view> items = Split(list, api::kListSeparator);
    items.resize(kModeCount);

    dxs::StringBase text;
    for (std::size_t index = 0; index < kModeCount; ++index)
    {
        const CString item(items[index]);
        const std::size_t comma = item.find(',');
        if (item.empty())
            text.AppendFormat("-  C%zu", index + 1);
        else
            text.AppendFormat("+%-2.2s%-2.2s", comma == CString::npos ? CString() : item.substr(comma + 1), item);
    }
    return text;
}

} // namespace

void Port::SetSubSystem(SubSystem* subSystem)
{
    m_subSystem = subSystem;
    Clear();
}

api::Handle Port::GetHandle() const
{
    return m_subSystem ? m_subSystem->GetHandle() : api::kLocalHandle;
}

void Port::SetName(const dxs::StringBase& name)
{
    m_known = {.name = name};
}

void Port::SetNumber(std::int32_t number)
{
    m_known = {.number = number};
}

const dxs::StringBase& Port::GetName()
{
    if (!m_known.name)
    {
        api::PortNameRecord record;
        const api::PortArgument number = api::PortByNumber(m_known.number.value_or(kUnknownNumber));
        const std::uint32_t size =
            ZkbQueryPort2(GetHandle(), api::PortQuery::NameOfNumber, number, &record, sizeof(record));
        const std::string_view name = TerminatedText(BytesOf(record.name));
        m_known.name = size != 0 && size <= sizeof(record) && !name.empty() ? name : kNoName;
    }
    return *m_known.name;
}

std::int32_t Port::GetNumber()
{
    if (!m_known.number)
    {
        api::PortNumberRecord record;
        if (ZkbQueryPort2(GetHandle(), api::PortQuery::NumberOfName, Argument(), &record, sizeof(record)))
            m_known.number = record.number;
    }
    return m_known.number.value_or(kUnknownNumber);
}

void Port::ListBoxes(bool refresh)
{
    if (refresh)
        m_known.boxIds.reset();
    BoxIds();
}

int Port::GetBoxCount()
{
    return static_cast<int>(BoxIds().size());
}

std::optional<api::BoxId> Port::GetBoxId(int index)
{
    const int count = GetBoxCount();
    return index >= 0 && index < count ? std::optional(BoxIds()[index]) : std::nullopt;
}

std::optional<int> Port::FindBox(const api::BoxId& id)
{
    const std::vector<api::BoxId>& ids = BoxIds();
    const auto found = std::ranges::find_if(
        ids, [&id](const api::BoxId& listed) { return listed.serial == id.serial && listed.kind == id.kind; });
    return found != ids.end() ? std::optional(static_cast<int>(found - ids.begin())) : std::nullopt;
}

std::optional<api::EntryBlock> Port::ReadEntries(int index)
{
    const auto id = GetBoxId(index);
    return id ? ReadBox<api::EntryBlock>(api::BoxListing::Entries, *id) : std::nullopt;
}

std::optional<api::BoxHeader> Port::ReadHeader(int index)
{
    const auto id = GetBoxId(index);
    if (!id)
        return std::nullopt;
    const auto header = ReadBox<api::BoxHeader>(api::BoxListing::Header, *id);
    if (!header && ZkbGetLastError() == api::Error::NotSupported)
        return api::BoxHeader{.rawType = ToUnderlying(BoxType::Type1)};
    return header;
}

std::optional<api::PortHardwareRecord> Port::QueryInfo()
{
    api::PortHardwareRecord record;
    const auto query = Choose(api::PortQuery::HardwareByName, api::PortQuery::HardwareByNumber);
    if (ZkbQueryPort2(GetHandle(), query, Argument(), &record, sizeof(record)) < sizeof(record))
        return std::nullopt;
    return record;
}

PortHardware Port::LoadHardwareInfo()
{
    if (!m_known.hardware)
    {
        if (const auto record = QueryInfo())
            m_known.hardware = DescribeHardware(*record);
    }
    return m_known.hardware.value_or(PortHardware{});
}

const dxs::StringBase& Port::GetModeText()
{
    if (!m_known.modeText)
    {
        api::PortModeRecord record;
        const auto query = Choose(api::PortQuery::ModesByName, api::PortQuery::ModesByNumber);
        if (!ZkbQueryPort2(GetHandle(), query, Argument(), &record, sizeof(record)))
            ThrowError(ZkbGetLastError());
        m_known.modeText = DescribeModes(TerminatedText(BytesOf(record.text)));
    }
    return *m_known.modeText;
}

void Port::ReleaseBox(int, Box&) noexcept {}

Exception Port::FormatError(api::Error code, const ErrorParameters& parameters)
{
    Exception error = MapPortError(code, parameters);
    if (IsIdentified())
        error.SetLocation(Printf("%s %s", dxs::StringBase::FromId(IDS_LOCATION_PORT), GetName()));
    return error;
}

void Port::ThrowError(api::Error code, const ErrorParameters& parameters)
{
    throw FormatError(code, parameters);
}

/// How the API is told which port is meant: by number once that is known. Choose gives the matching sub-code.
api::PortArgument Port::Argument() const
{
    if (m_known.number)
        return api::PortByNumber(*m_known.number);
    return api::PortByName(m_known.name ? m_known.name->c_str() : "");
}

template <typename SubCode>
SubCode Port::Choose(SubCode byName, SubCode byNumber) const
{
    return m_known.number ? byNumber : byName;
}

std::vector<api::BoxId> Port::FetchBoxIds()
{
    const auto listing = Choose(api::PortListing::ByName, api::PortListing::ByNumber);
    std::uint32_t size = kUsualBoxListSize;

    // A box that is plugged in between two calls makes the list outgrow the buffer again.
    for (int attempt = 0; attempt < kMaxFetchAttempts && IsUsableSize(size); ++attempt)
    {
        Bytes list(size);
        size = ZkbListPort2(GetHandle(), listing, Argument(), list.data(), size);
        if (size != 0 && size <= list.size())
            return ParseBoxList(ByteView(list).first(size));
    }

    const api::Error error = ZkbGetLastError();
    if (size != 0 || error != api::Error::None)
        ThrowError(error);
    return {};
}

const std::vector<api::BoxId>& Port::BoxIds()
{
    if (!m_known.boxIds)
        m_known.boxIds = FetchBoxIds();
    return *m_known.boxIds;
}

template <typename Record>
std::optional<Record> Port::ReadBox(api::BoxListing listing, const api::BoxId& id)
{
    Record record;
    if (!ZkbListBox2(GetHandle(), listing, api::PortByNumber(GetNumber()), &id, &record, sizeof(record)))
        return std::nullopt;
    return record;
}

} // namespace zks
