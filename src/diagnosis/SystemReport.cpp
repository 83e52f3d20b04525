#include "diagnosis/SystemReport.h"

#include "base/StartUp.h"
#include "ui/UfxResources.h"

namespace
{

constexpr dxs::FileTypeDescriptor kReportFileType{
    .flags = dxs::FileTypeFlags::GuidOptional | dxs::FileTypeFlags::TextMustMatch,
    .text = "DAXO-KEY System Report file",
    .fileType = GUID{0x00080000, 0x0000, 0x1100, {0x80, 0x02, 0x00, 0x00, 0xD7, 0xE2, 0xA9, 0x4B}},
    .version = {5, 1},
};

constexpr std::pair<WORD, const char*> kArchitectures[] = {
    {PROCESSOR_ARCHITECTURE_INTEL, "Intel"},     {PROCESSOR_ARCHITECTURE_MIPS, "MIPS"},
    {PROCESSOR_ARCHITECTURE_ALPHA, "Alpha"},     {PROCESSOR_ARCHITECTURE_PPC, "PowerPC"},
    {PROCESSOR_ARCHITECTURE_IA64, "IA64"},       {PROCESSOR_ARCHITECTURE_ALPHA64, "Alpha64"},
    {PROCESSOR_ARCHITECTURE_UNKNOWN, "unknown"},
};

} // namespace

void WriteSystemReport(const CString& path, ThisSettings& settings, const dxs::SystemInfo& system,
                       const NetworkProbe& network)
{
    ReportFile report(kReportFileType, path);
    ReportInstallation(report, settings);
    ReportSystemInfo(report, system);
    ReportUserInfo(report, system);
    ReportSettings(report, settings);
    ReportNetwork(report, system, network);
}

void ReportSystemInfo(ReportFile& report, const dxs::SystemInfo& system)
{
    report.SetSection("SystemInfo");
    report.ReportWriteString("OS", system.GetWindowsVersionText().value_or(""));
    report.ReportWriteString("Language", CString(UfxLanguageCode(dxs::StartUp::GetLanguageId()).value_or("")));

    SYSTEM_INFO hardware = {};
    ::GetSystemInfo(&hardware);
    for (const auto& [architecture, name] : kArchitectures)
    {
        if (architecture == hardware.wProcessorArchitecture)
            report.ReportWriteString("ProcessorArchitecture", name);
    }
    report.ReportWriteNumber("NumberOfProcessors", hardware.dwNumberOfProcessors);
}
