// SubSystem::WriteDiagnosisReport and its lines.

#include "framework/Bytes.h"
#include "keyaccess/Answer.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/EventText.h"
#include "keyaccess/Port.h"
#include "keyaccess/SubSystem.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zks
{
namespace
{

constexpr char kTitle[] = "DAXO-KEY Driver Diagnosis Information";
constexpr char kColumnHeader[] = "Date \tTime        \tEvent";
constexpr char kSeparator[] = "-----\t------------\t------------------------------------------------------------";
constexpr char kNoData[] = "No DAXO-KEY driver diagnosis data available.";

constexpr char kCut[] = "The DAXO-KEY driver holds more diagnosis data: only its first %u records are read.";

constexpr std::size_t kMaxDumpedBytes = 16;

struct Record
{
    api::DiagnosisHeader header;
    Bytes data;
};

/// The records that follow the first `skipped`, as far as one block holds sound ones; none when the read fails.
std::vector<Record> ReadBlock(api::Handle subsystem, std::uint32_t skipped)
{
    std::array<std::uint8_t, api::kDiagnosisBlockSize> block{};
    if (!ZkbDiagnose2(subsystem, api::DiagnoseFunction::Read, block.data(), sizeof(block), skipped))
        return {};

    std::vector<Record> records;
    for (ByteView rest = block;;)
    {
        const auto header = ReadRecord<api::DiagnosisHeader>(rest).value_or(api::DiagnosisHeader{});
        if (header.size < sizeof(header) || header.size > rest.size())
            return records;
        records.push_back({header, Bytes(rest.begin() + sizeof(header), rest.begin() + header.size)});
        rest = rest.subspan(header.size);
    }
}

dxs::StringBase DescribePort(const dxs::StringBase& name)
{
    Port port;
    port.SetName(name);
    const PortHardware hardware = port.LoadHardwareInfo();

    dxs::StringBase line = Printf("  Port %s is %d", name, port.GetNumber());
    if (!hardware.addressText.empty())
        line.AppendFormat(" at %s%s", hardware.busText, hardware.addressText);
    line += '.';
    return line;
}

CString DescribeTime(const api::DiagnosisHeader& header)
{
    if (header.day == 0)
        return {};
    return Printf("%2d.%02d\t%2d:%02d:%02d:%03d\t", header.day, header.month, header.hour, header.minute, header.second,
                  header.millisecond);
}

CString DescribeEvent(const Record& record, std::uint32_t textBase, std::uint32_t firstHexEvent)
{
    const std::uint32_t number = ToUnderlying(record.header.event);
    if (record.header.event == api::DiagnosisEvent::Text)
        return CString(TerminatedText(record.data));
    if (number < firstHexEvent)
        return FormatEventText(SubSystem::LoadResourceText(textBase + number), record.data);

    CString dump = Printf("%04X:", number);
    for (const std::uint8_t byte : ByteView(record.data).first(std::min(record.data.size(), kMaxDumpedBytes)))
        dump += Printf(" %02X", byte);
    return dump;
}

} // namespace

void SubSystem::WriteDiagnosisReport(std::uint32_t textBase, std::uint32_t firstHexEvent, bool full)
{
    if (full)
    {
        OutputLine(kTitle, full);
        // By index, because the receiver of the lines may call back into this object.
        for (int index = 0; index < GetPortCount(); ++index)
            OutputLine(DescribePort(GetPortName(index)), full);
        OutputLine({}, full);
    }

    std::vector<Record> block = ReadBlock(m_handle, 0);
    if (block.empty())
    {
        OutputLine(kNoData, full);
        return;
    }

    OutputLine(kColumnHeader, full);
    OutputLine(kSeparator, full);
    std::uint32_t consumed = 0;
    while (!block.empty())
    {
        for (const Record& record : block)
        {
            if (consumed == kMostDiagnosisRecords)
            {
                OutputLine(Printf(kCut, kMostDiagnosisRecords), full);
                OutputLine(kSeparator, full);
                return;
            }
            if (record.header.event != api::DiagnosisEvent::None)
                OutputLine(DescribeTime(record.header) + DescribeEvent(record, textBase, firstHexEvent), full);
            ++consumed;
        }
        block = ReadBlock(m_handle, consumed);
    }
    OutputLine(kSeparator, full);
}

} // namespace zks
