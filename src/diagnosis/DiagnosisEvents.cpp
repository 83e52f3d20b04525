#include "diagnosis/DiagnosisEvents.h"

#include "diagnosis/ReportFile.h"
#include "resources/DiagnosisIds.h"

#include <algorithm>

namespace
{

constexpr dxs::FileTypeDescriptor kDiagnosisFileType{
    .flags = dxs::FileTypeFlags::GuidOptional | dxs::FileTypeFlags::TextMustMatch,
    .text = "DAXO-KEY Diagnosis file",
    .fileType = GUID{0x00080002, 0x0000, 0x1100, {0x80, 0x02, 0x00, 0x00, 0xD7, 0xE2, 0xA9, 0x4B}},
    .version = {5, 1},
};

constexpr std::size_t kViewLimit = 59228;
constexpr std::size_t kLinesPerSection = 100;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kQuote = "\"";
constexpr std::size_t kWriteBlockSize = 64 * 1024;

// What the system's reader skips at the start of a line; no byte from 0x80 up, whatever the code page.
constexpr std::string_view kReaderBlanks = "\t\n\v\f\r\x1A ";

CString AccessLine(CThisSubSystem& subSystem)
{
    const bool viaKernel = HasAny(subSystem.GetStatus(), zks::SubSystemStatus::KernelDriver);
    return Printf("Access via %s driver, version %s:", viaKernel ? "kernel" : "DLL",
                  zks::FormatVersion(subSystem.GetVersion()));
}

CString SectionLine(std::size_t number)
{
    return dxs::DaxoCtrlFile::SectionLine("Diagnose US" + std::to_string(number));
}

// A blank for each tab, CR and LF. In runs of a fixed length, which the compiler turns into vector code: byte by byte,
// this would take as long as writing the file.
void PutOnOneLine(std::span<char> text)
{
    constexpr std::size_t kRun = 16;
    const auto blank = [](char character) {
        return (character == '\t') | (character == '\r') | (character == '\n') ? ' ' : character;
    };
    for (; text.size() >= kRun; text = text.subspan(kRun))
    {
        for (std::size_t index = 0; index < kRun; ++index)
            text[index] = blank(text[index]);
    }
    for (char& character : text)
        character = blank(character);
}

// A line that the system's reader would take for a section's header, which hides the rest of the section, or for a
// comment, which it leaves out; one without a name, which it leaves out after another such line; and one that begins
// with a quote, so that every quoted line is one of ours.
bool NeedsQuotes(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(kReaderBlanks);
    if (first == std::string_view::npos)
        return false;
    switch (line[first])
    {
    // Wine reads a "[" without its "]" as a plain line; whether every reader does is not known, and the quotes cost
    // nothing.
    case '[':
    case ';':
    case '=':
    case kQuote.front():
        return true;
    default:
        return false;
    }
}

} // namespace

CString FormatEventView(std::span<const CString> lines)
{
    // The first line is the column titles, which the page has its own of, or says that there are no events.
    CString text;
    for (const CString& line : lines.subspan(std::min<std::size_t>(lines.size(), 1)))
    {
        if (line.starts_with('-'))
            continue;
        if (text.size() >= kViewLimit)
            return text + dxs::StringBase::FromId(IDS_DIAGNOSIS_VIEW_FULL) + "\r\n";
        text += line + "\r\n";
    }
    return text;
}

void WriteDiagnosisFile(std::span<const CString> lines, const CString& path)
{
    // Through a small block that stays in the cache, without a copy of each line: the system's heap makes those cost
    // more than writing the bytes.
    CString block;
    block.reserve(kWriteBlockSize);
    const auto writeLines = [&](dxs::File& file) {
        const auto add = [&](std::string_view text) {
            if (block.size() + text.size() > kWriteBlockSize)
            {
                file.Write(block.data(), block.size());
                block.clear();
            }
            block += text;
        };
        add(SectionLine(1));
        for (std::size_t number = 1; number <= lines.size(); ++number)
        {
            // Lines are counted from 1, so the first section has one less than the others.
            if (number % kLinesPerSection == 0)
                add(SectionLine(number / kLinesPerSection + 1));
            const CString& line = lines[number - 1];
            const bool quoted = NeedsQuotes(line);
            if (quoted)
                add(kQuote);
            add(line);
            PutOnOneLine(std::span(block).subspan(block.size() - line.size()));
            if (quoted)
                add(kQuote);
            add(kLineEnd);
        }
        file.Write(block.data(), block.size());
    };

    dxs::DaxoCtrlFile file(kDiagnosisFileType);
    file.CreateWithSections(path, writeLines);
}

void SaveDiagnosisFile(CThisSubSystem& subSystem, const CString& path)
{
    // Before the file is touched, so that an earlier one survives a driver that no longer answers.
    std::vector<CString> lines = subSystem.ReadDiagnosisLines(true);
    lines.insert(lines.begin() + 1, AccessLine(subSystem));
    WriteDiagnosisFile(lines, path);
}
