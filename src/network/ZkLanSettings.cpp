#include "network/ZkLanSettings.h"

#include "base/settings/NumberedList.h"
#include "keyaccess/SettingNames.h"
#include "resources/NetworkIds.h"

namespace
{

constexpr std::uint32_t kDefaultTimeOut = 24 * 60;
constexpr std::uint32_t kLongestTimeOut = 0x7FFF;
constexpr std::size_t kLongestClusterName = 512;

struct Switch
{
    const char* name;
    bool ZkLanSwitches::*state;
    bool whenUnreadable;
};

constexpr Switch kSwitches[] = {
    {zks::setting::kAccessWdb, &ZkLanSwitches::accessWdb, false},
    {zks::setting::kNoBoxProgramming, &ZkLanSwitches::noBoxProgramming, false},
    {zks::setting::kZkLan, &ZkLanSwitches::isActive, true},
};

} // namespace

ZkLanSwitches LoadZkLanSwitches(ThisSettings& settings)
{
    settings.Select(SettingsCategory::Server);
    ZkLanSwitches switches;
    for (const auto& [name, state, whenUnreadable] : kSwitches)
        switches.*state = LOBYTE(TryReadNumber(settings, name, true).value_or(whenUnreadable)) != 0;
    return switches;
}

void SaveZkLanSwitches(ThisSettings& settings, const ZkLanSwitches& switches)
{
    settings.Select(SettingsCategory::Server);
    for (const Switch& each : kSwitches)
        settings.WriteUInt(each.name, switches.*each.state);
}

std::uint32_t LoadZkLanTimeOut(ThisSettings& settings)
{
    return TryReadNumber(settings.Select(SettingsCategory::Server), zks::setting::kZkLanTimeOut)
        .value_or(kDefaultTimeOut);
}

void SaveZkLanTimeOut(ThisSettings& settings, std::uint32_t minutes)
{
    settings.Select(SettingsCategory::Server).WriteUInt(zks::setting::kZkLanTimeOut, minutes);
}

std::uint32_t ParseZkLanTimeOut(std::string_view text)
{
    CUfxParse parser(text);
    const std::uint32_t minutes = parser.ParseNumber(UfxNumber::SkipBlanks, kLongestTimeOut);
    parser.ExpectEnd();
    return minutes;
}

StoredEntries<Cluster> LoadClusters(ThisSettings& settings)
{
    return ReadEachValue<Cluster>(
        settings.Select(SettingsCategory::ServerCluster), [&](StoredEntries<Cluster>& list, const CString& name) {
            const auto read = [&] {
                const auto code = FirmUserCode::ParseStart(name, FirmUserCode::Marker::Allowed);
                list.rows.push_back({code, settings.ReadString(name)});
            };
            if (!TryReadCodedEntry(read))
                list.messages.push_back(IDS_BAD_FIRM_USER_CODE);
        });
}

void SaveClusters(ThisSettings& settings, const std::vector<Cluster>& clusters)
{
    RewriteSection(settings.Select(SettingsCategory::ServerCluster), clusters.size(), [&](std::size_t index) {
        settings.WriteString(clusters[index].code.ToText(), clusters[index].name);
    });
}

bool IsValidClusterName(std::string_view name)
{
    return !name.empty() && name.size() <= kLongestClusterName;
}

StoredList LoadBlmFiles(ThisSettings& settings)
{
    return ReadEachValue<CString>(
        settings.Select(SettingsCategory::ServerBlmFiles),
        [&](StoredList& list, const CString& name) { list.rows.push_back(settings.ReadString(name)); });
}

void SaveBlmFiles(ThisSettings& settings, const Rows& paths)
{
    RewriteSection(settings.Select(SettingsCategory::ServerBlmFiles), paths.size(), [&](std::size_t index) {
        settings.WriteString(dxs::NumberedKey(zks::setting::kBlmFileList, index + 1), paths[index]);
    });
}
