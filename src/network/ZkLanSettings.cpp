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

} // namespace

ZkLanSwitches LoadZkLanSwitches(ThisSettings& settings)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::Server);
    ZkLanSwitches switches;
    for (const auto& [setting, state] : kSwitches)
    {
        const auto number = TryReadNumber(store, setting.name, static_cast<std::uint32_t>(setting.defaultNumber));
        switches.*state = LOBYTE(number.value_or(*setting.whenUnreadable)) != 0;
    }
    return switches;
}

void SaveZkLanSwitches(ThisSettings& settings, const ZkLanSwitches& switches)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::Server);
    for (const Switch& each : kSwitches)
        zks::WriteNumber(store, each.setting, switches.*each.state);
}

std::uint32_t LoadZkLanTimeOut(ThisSettings& settings)
{
    dxs::Profiling& store = *settings.Select(kZkLanTimeOut.category);
    // A missing value is not written back.
    const auto minutes = TryReadNumber(store, kZkLanTimeOut.name);
    return minutes.value_or(static_cast<std::uint32_t>(*kZkLanTimeOut.whenUnreadable));
}

void SaveZkLanTimeOut(ThisSettings& settings, std::uint32_t minutes)
{
    dxs::Profiling& store = *settings.Select(kZkLanTimeOut.category);
    zks::WriteNumber(store, kZkLanTimeOut, minutes);
}

std::uint32_t ParseZkLanTimeOut(std::string_view text)
{
    CUfxParse parser(text);
    const std::uint32_t minutes =
        parser.ParseNumber(UfxNumber::SkipBlanks, static_cast<std::uint32_t>(kZkLanTimeOut.maximum));
    parser.ExpectEnd();
    return minutes;
}

StoredEntries<Cluster> LoadClusters(ThisSettings& settings)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ServerCluster);
    return ReadEachValue<Cluster>(store, [&](StoredEntries<Cluster>& list, const CString& name) {
        const auto read = [&] {
            const auto code = FirmUserCode::ParseStart(name, FirmUserCode::Marker::Allowed);
            list.rows.push_back({code, store.ReadString(name)});
        };
        if (TryReadCodedEntry(read))
            list.names.push_back(name);
        else
            list.messages.push_back(IDS_BAD_FIRM_USER_CODE);
    });
}

void SaveClusters(ThisSettings& settings, Rows& names, const std::vector<Cluster>& clusters)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ServerCluster);
    ReplaceKnownEntries(store, StoredAs::Values, names, clusters.size(), [&](std::size_t index) {
        CString name = clusters[index].code.ToText();
        store.WriteString(name, clusters[index].name);
        return name;
    });
}

bool IsValidClusterName(std::string_view name)
{
    return !name.empty() && name.size() <= kLongestClusterName;
}

StoredList LoadBlmFiles(ThisSettings& settings)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ServerBlmFiles);
    return ReadEachValue<CString>(
        store, [&](StoredList& list, const CString& name) { list.rows.push_back(store.ReadString(name)); });
}

void SaveBlmFiles(ThisSettings& settings, const Rows& paths)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ServerBlmFiles);
    RewriteSection(store, paths.size(), [&](std::size_t index) {
        store.WriteString(dxs::NumberedKey(zks::setting::kBlmFileList.name, index + 1), paths[index]);
    });
}
