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

CString AccessLine(CThisSubSystem& subSystem)
{
    const bool viaKernel = HasAny(subSystem.GetStatus(), zks::SubSystemStatus::KernelDriver);
    return Printf("Access via %s driver, version %s:", viaKernel ? "kernel" : "DLL",
                  zks::FormatVersion(subSystem.GetVersion()));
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

void SaveDiagnosisFile(CThisSubSystem& subSystem, const CString& path)
{
    // Before the file is touched, so that an earlier one survives a driver that no longer answers.
    std::vector<CString> lines = subSystem.ReadDiagnosisLines(true);
    lines.insert(lines.begin() + 1, AccessLine(subSystem));

    // Lines are counted from 1, so the first section has one less than the others.
    std::vector<CString> sections(lines.size() / kLinesPerSection + 1);
    for (std::size_t number = 1; number <= lines.size(); ++number)
    {
        CString line = OnOneLine(lines[number - 1]);
        std::ranges::replace(line, '\t', ' ');
        sections[number / kLinesPerSection] += line + "\r\n";
    }

    ReportFile file(kDiagnosisFileType, path);
    for (std::size_t index = 0; index < sections.size(); ++index)
        file.WriteDiagnosisSection("Diagnose US" + std::to_string(index + 1), sections[index]);
}
