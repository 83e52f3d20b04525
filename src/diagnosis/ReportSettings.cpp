#include "diagnosis/SystemReport.h"

#include "base/Exception.h"
#include "keyaccess/Setting.h"
#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"

namespace
{

using namespace zks::setting;
using dxs::ProfilingMode;
using Settings = std::initializer_list<const zks::Setting*>;

constexpr int kMostServers = 99;

/// Copies values of a section into the report's current one.
class ValueCopier
{
public:
    ValueCopier(ReportFile& report, SettingsSection section) : m_report(report), m_section(std::move(section)) {}

    void Text(const CString& name) const
    {
        m_report.ReportWriteString(name, m_section->HasValue(name) ? CString(m_section->ReadString(name)) : kNotFound);
    }

    /// Each as its row's type gives it.
    void Values(Settings settings) const
    {
        for (const zks::Setting* setting : settings)
        {
            if (setting->type != zks::SettingType::Number)
                Text(setting->name);
            else if (m_section->HasValue(setting->name))
                m_report.ReportWriteNumber(setting->name, m_section->GetUIntRequired(setting->name));
            else
                m_report.ReportWriteString(setting->name, kNotFound);
        }
    }

    void AllTexts() const
    {
        for (const CString& name : m_section->GetKeys())
            Text(name);
    }

private:
    ReportFile& m_report;
    SettingsSection m_section;
};

/// Runs `copy`, and notes under `key` if it fails.
void CopyOrNote(ReportFile& report, const CString& key, const std::function<void()>& copy)
{
    try
    {
        copy();
    }
    catch (const dxs::Exception&)
    {
        report.ReportWriteString(key, dxs::StringBase::FromId(IDS_BAD_FIRM_USER_CODE));
    }
}

void ReportServer(ReportFile& report, ThisSettings& settings)
{
    report.SetSection("DAXO-KEY Server");
    ValueCopier(report, settings.Select(kZkLan))
        .Values({&kZkLan, &kAccessWdb, &kNoBoxProgramming, &kZkLanTimeOut, &kLoggingPath, &kBindAddress});

    for (const zks::Setting* list : {&kClusters, &kBlmFileList})
    {
        const SettingsSection entries = settings.Select(*list);
        const ValueCopier copyEntry(report, entries);
        for (const CString& name : entries->GetKeys())
            CopyOrNote(report, name, [&] { copyEntry.Text(name); });
    }
}

void ReportZkNetServer(ReportFile& report, ThisSettings& settings)
{
    report.SetSection("DAXO-KEY ServerZkNet");
    ValueCopier(report, settings.Select(kZkNet)).Values({&kZkNet});

    const SettingsSection files = settings.Select(kServerFile);
    for (const CString& entry : files->GetSections())
    {
        report.SetSection("ServerZkNet_" + entry);
        CopyOrNote(report, "Error", [&] {
            ValueCopier(report, files.Below(entry)).Values({&kServerFile, &kRefreshTime, &kTimeout, &kSelection});
        });
    }
}

void ReportServerList(ReportFile& report, const SettingsSection& settings)
{
    try
    {
        for (int number = 1; number <= kMostServers; ++number)
        {
            const CString name = kServerList.name + std::to_string(number);
            const CString server = settings->HasValue(name) ? settings->ReadString(name) : dxs::StringBase();
            if (server.empty())
                return;
            report.ReportWriteString(name, server);
        }
    }
    catch (const dxs::Exception& error)
    {
        if (error.GetCode() != IDS_ERR_REG_VALUE_NOT_FOUND && error.GetCode() != IDS_ERR_REG_KEY_NOT_FOUND)
            report.ReportWriteString("EXCEPTION", error.what());
    }
}

void ReportClient(ReportFile& report, ThisSettings& settings)
{
    for (const auto& [scope, mode] : {std::pair{"User", ProfilingMode::User}, {"Machine", ProfilingMode::Machine}})
    {
        report.SetSection(CString("DAXO-KEY Network ") + scope);
        ReportServerList(report, settings.Select(kServerList, mode));
        ValueCopier(report, settings.Select(kSubSystem, mode)).Values({&kSubSystem});
    }
    ValueCopier(report, settings.Select(kIpPort)).Values({&kIpPort});

    report.SetSection("DAXO-KEY ZkNetFiles");
    ValueCopier(report, settings.Select(kServerFiles, ProfilingMode::User)).AllTexts();
}

void ReportServerMonitor(ReportFile& report, ThisSettings& settings)
{
    report.SetSection("DAXO-KEY Server Monitor");
    ValueCopier(report, settings.Select(kMonitorView))
        .Values({&kMonitorAutoRefresh, &kMonitorBrowseAtStartup, &kMonitorRefreshTime, &kMonitorView,
                 &kMonitorZkNetDefault, &kMonitorZkNetFile, &kMonitorZkLanDefault, &kMonitorZkLanServer});
}

} // namespace

void ReportSettings(ReportFile& report, ThisSettings& settings)
{
    report.SetSection("DAXO-KEY Setup");
    ValueCopier(report, settings.Select(kPortClasses))
        .Values(
            {&kPortClasses, &kParallelPorts, &kSerialPorts, &kUsbPort, &kPcCardPorts, &kAcquireWait, &kDelayFactor});

    ReportServer(report, settings);
    ReportZkNetServer(report, settings);
    ReportClient(report, settings);

    report.SetSection("DAXO-KEY Server Access");
    ValueCopier(report, settings.Select(kClientAccess, ProfilingMode::Machine)).AllTexts();
    ReportServerMonitor(report, settings);
}
