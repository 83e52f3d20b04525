#include "diagnosis/SystemReport.h"

#include "base/Exception.h"
#include "keyaccess/Setting.h"
#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"

namespace
{

using namespace zks::setting;
using dxs::ProfilingMode;
using Names = std::initializer_list<const char*>;

constexpr int kMostServers = 99;

/// Copies values of a store's current section into the report's.
class ValueCopier
{
public:
    ValueCopier(ReportFile& report, dxs::Profiling& store) : m_report(report), m_store(store) {}

    void Text(const CString& name) const
    {
        m_report.ReportWriteString(name, m_store.HasValue(name) ? CString(m_store.ReadString(name)) : kNotFound);
    }

    void Texts(Names names) const
    {
        for (const char* name : names)
            Text(name);
    }

    void Numbers(Names names) const
    {
        for (const char* name : names)
        {
            if (m_store.HasValue(name))
                m_report.ReportWriteNumber(name, m_store.GetUIntRequired(name));
            else
                m_report.ReportWriteString(name, kNotFound);
        }
    }

    void AllTexts() const
    {
        for (const CString& name : m_store.GetKeys())
            Text(name);
    }

private:
    ReportFile& m_report;
    dxs::Profiling& m_store;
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
    const ValueCopier copy(report, *settings.Select(SettingsCategory::Server));
    copy.Numbers({kZkLan.name, kAccessWdb.name, kNoBoxProgramming.name, kZkLanTimeOut.name});
    copy.Texts({"LoggingPath", "BindAddress"});

    for (const SettingsCategory list : {SettingsCategory::ServerCluster, SettingsCategory::ServerBlmFiles})
    {
        dxs::Profiling& entries = *settings.Select(list);
        const ValueCopier copyEntry(report, entries);
        for (const CString& name : entries.GetKeys())
            CopyOrNote(report, name, [&] { copyEntry.Text(name); });
    }
}

void ReportZkNetServer(ReportFile& report, ThisSettings& settings)
{
    report.SetSection("DAXO-KEY ServerZkNet");
    ValueCopier(report, *settings.Select(SettingsCategory::Server)).Numbers({kZkNet.name});

    const SettingsSection files = settings.Select(SettingsCategory::ServerZkNetFiles);
    for (const CString& entry : files->GetSections())
    {
        report.SetSection("ServerZkNet_" + entry);
        CopyOrNote(report, "Error", [&] {
            dxs::Profiling& store = *files;
            const dxs::ScopedSection inEntry(store, entry);
            const ValueCopier copy(report, store);
            copy.Text(kServerFile.name);
            copy.Numbers({kRefreshTime.name, kTimeout.name, kSelection.name});
        });
    }
}

void ReportServerList(ReportFile& report, dxs::Profiling& settings)
{
    try
    {
        for (int number = 1; number <= kMostServers; ++number)
        {
            const CString name = kServerList.name + std::to_string(number);
            const CString server = settings.HasValue(name) ? settings.ReadString(name) : dxs::StringBase();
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
        ReportServerList(report, *settings.Select(SettingsCategory::ZkLanAccess, mode));
        ValueCopier(report, *settings.Select(SettingsCategory::Driver, mode)).Text(kSubSystem.name);
    }
    ValueCopier(report, *settings.Select(SettingsCategory::ZkLan)).Numbers({kIpPort.name});

    report.SetSection("DAXO-KEY ZkNetFiles");
    ValueCopier(report, *settings.Select(SettingsCategory::ZkNetAccess, ProfilingMode::User)).AllTexts();
}

void ReportServerMonitor(ReportFile& report)
{
    dxs::Profiling monitor(dxs::ProfilingType::UserRegistry);
    PointAtProgram(monitor, ProfilingMode::User, "ServerManagement");
    monitor.SetSection("Setting");

    report.SetSection("DAXO-KEY Server Monitor");
    const ValueCopier copy(report, monitor);
    copy.Numbers({"AutoRefresh", "BrowseAtStartup", "RefreshTime", "View", "ZkNetDefault"});
    copy.Text("ZkNetFile");
    copy.Numbers({"ZkLanDefault"});
    copy.Text("ZkLanServer");
}

} // namespace

void ReportSettings(ReportFile& report, ThisSettings& settings)
{
    report.SetSection("DAXO-KEY Setup");
    ValueCopier(report, *settings.Select(SettingsCategory::MachineDriver))
        .Texts({kPortClasses.name, kParallelPorts.name, kSerialPorts.name, kUsbPort.name, kPcCardPorts.name,
                kAcquireWait.name, kDelayFactor.name});

    ReportServer(report, settings);
    ReportZkNetServer(report, settings);
    ReportClient(report, settings);

    report.SetSection("DAXO-KEY Server Access");
    ValueCopier(report, *settings.Select(SettingsCategory::ServerRemoteAccess, ProfilingMode::Machine)).AllTexts();
    ReportServerMonitor(report);
}
