#include "network/ZkLanSettings.h"

#include "base/settings/NumberedList.h"
#include "keyaccess/Setting.h"
#include "resources/NetworkIds.h"

namespace
{

using zks::setting::kZkLanTimeOut;

constexpr std::size_t kLongestClusterName = 512;

struct Switch
{
    const zks::Setting& setting;
    bool ZkLanSwitches::*state;
};

constexpr Switch kSwitches[] = {
    {zks::setting::kAccessWdb, &ZkLanSwitches::accessWdb},
    {zks::setting::kNoBoxProgramming, &ZkLanSwitches::noBoxProgramming},
    {zks::setting::kZkLan, &ZkLanSwitches::isActive},
};

SavePlan PlanClusterSave(const std::vector<Cluster>& clusters, const StoredEntries<Cluster>& loaded, const Rows& unread)
{
    return PlanSave(clusters, loaded.rows, loaded.names, unread,
                    [](const Cluster& cluster) { return cluster.code.ToText(); });
}

/// Against the values stored now: `names` are those of the clusters that were read or written.
SavePlan PlanClusterSave(const SettingsSection& section, const Rows& names, const std::vector<Cluster>& clusters,
                         const StoredEntries<Cluster>& loaded)
{
    return PlanClusterSave(clusters, loaded, FindUnknownEntries(section, StoredAs::Values, names));
}

} // namespace

ZkLanSwitches LoadZkLanSwitches(ThisSettings& settings)
{
    ZkLanSwitches switches;
    for (const auto& [setting, state] : kSwitches)
        switches.*state = LOBYTE(zks::ReadNumber(settings.Select(setting), setting)) != 0;
    return switches;
}

void SaveZkLanSwitches(ThisSettings& settings, const ZkLanSwitches& switches)
{
    for (const Switch& each : kSwitches)
        zks::WriteNumber(settings.Select(each.setting), each.setting, switches.*each.state);
}

std::uint32_t LoadZkLanTimeOut(ThisSettings& settings)
{
    return static_cast<std::uint32_t>(zks::ReadNumber(settings.Select(kZkLanTimeOut), kZkLanTimeOut));
}

void SaveZkLanTimeOut(ThisSettings& settings, std::uint32_t minutes)
{
    zks::WriteNumber(settings.Select(kZkLanTimeOut), kZkLanTimeOut, minutes);
}

std::uint32_t ParseZkLanTimeOut(std::string_view text)
{
    CUfxParse parser(text);
    const std::uint32_t minutes =
        parser.ParseNumber(UfxNumber::SkipBlanks, static_cast<std::uint32_t>(kZkLanTimeOut.typedMaximum));
    parser.ExpectEnd();
    return minutes;
}

StoredEntries<Cluster> LoadClusters(ThisSettings& settings)
{
    const SettingsSection section = settings.Select(zks::setting::kClusters);
    return ReadEachValue<Cluster>(section, [&](StoredEntries<Cluster>& list, const CString& name) {
        const auto read = [&] {
            const auto code = FirmUserCode::ParseStart(name, FirmUserCode::Marker::Allowed);
            list.rows.push_back({code, section->ReadString(name)});
        };
        if (TryReadCodedEntry(read))
            list.names.push_back(name);
        else
            list.messages.push_back(IDS_BAD_FIRM_USER_CODE);
    });
}

void SaveClusters(ThisSettings& settings, Rows& names, const std::vector<Cluster>& clusters,
                  const StoredEntries<Cluster>& loaded)
{
    const SettingsSection section = settings.Select(zks::setting::kClusters);
    SavePlanned(section, StoredAs::Values, names, PlanClusterSave(section, names, clusters, loaded),
                [&](std::size_t cluster, const CString& name) { section->WriteString(name, clusters[cluster].name); });
}

void CheckClusters(ThisSettings& settings, const Rows& names, const std::vector<Cluster>& clusters,
                   const StoredEntries<Cluster>& loaded)
{
    const SettingsSection section = settings.Select(zks::setting::kClusters);
    CheckPlanned(section, PlanClusterSave(section, names, clusters, loaded));
}

std::optional<std::size_t> FindUnstorableCluster(const std::vector<Cluster>& clusters,
                                                 const StoredEntries<Cluster>& loaded, const Rows& unread)
{
    return PlanClusterSave(clusters, loaded, unread).RefusedIndex();
}

bool IsValidClusterName(std::string_view name)
{
    return !name.empty() && name.size() <= kLongestClusterName;
}

StoredList LoadBlmFiles(ThisSettings& settings)
{
    const SettingsSection section = settings.Select(zks::setting::kBlmFileList);
    return ReadEachValue<CString>(
        section, [&](StoredList& list, const CString& name) { list.rows.push_back(section->ReadString(name)); });
}

void SaveBlmFiles(ThisSettings& settings, const Rows& paths)
{
    const SettingsSection section = settings.Select(zks::setting::kBlmFileList);
    RewriteSection(section, paths.size(), [&](std::size_t index) {
        section->WriteString(dxs::NumberedKey(zks::setting::kBlmFileList.name, index + 1), paths[index]);
    });
}
