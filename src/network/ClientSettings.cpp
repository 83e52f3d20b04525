#include "network/ClientSettings.h"

#include "base/settings/NumberedList.h"
#include "keyaccess/Setting.h"
#include "network/AccessOrder.h"
#include "resources/NetworkIds.h"

#include <tuple>

using zks::setting::kServerList;
using zks::setting::kSubSystem;

CString LoadAccessOrder(ThisSettings& settings, SettingsScope scope)
{
    CString text;
    if (settings.Select(SettingsCategory::Driver, scope).HasValue(kSubSystem.name) &&
        TryRead([&] { text = settings.ReadString(kSubSystem.name); }))
    {
        return FormatAccessOrder({{AccessPath::Kernel, true}, {AccessPath::ZkLan, true}, {AccessPath::ZkNet, true}});
    }
    return text;
}

void SaveAccessOrder(ThisSettings& settings, SettingsScope scope, const CString& text)
{
    if (!settings.Select(SettingsCategory::Driver, scope).IsWritable())
        return;

    if (!text.empty())
        settings.WriteAsText(kSubSystem.name, text);
    else if (settings.HasValue(kSubSystem.name))
        settings.DeleteValue(kSubSystem.name);
}

StoredList LoadSearchList(ThisSettings& settings, SettingsScope scope)
{
    settings.Select(SettingsCategory::ZkLanAccess, scope);
    StoredList list;
    list.error = TryRead([&] {
        for (std::size_t number = 1; settings.HasValue(dxs::NumberedKey(kServerList.name, number)); ++number)
            list.rows.push_back(settings.ReadString(dxs::NumberedKey(kServerList.name, number)));
    });
    std::erase(list.rows, CString());
    return list;
}

void SaveSearchList(ThisSettings& settings, SettingsScope scope, const Rows& servers)
{
    if (settings.Select(SettingsCategory::ZkLanAccess, scope).IsWritable())
        dxs::WriteNumberedList(settings, kServerList.name, servers, std::mem_fn(&dxs::Profiling::WriteAsText));
}

StoredEntries<NamedText> LoadApplicationFiles(ThisSettings& settings)
{
    settings.Select(SettingsCategory::ZkNetAccess, SettingsScope::User);
    return ReadEachValue<NamedText>(settings, [&](StoredEntries<NamedText>& list, const CString& application) {
        if (application.empty())
            list.messages.push_back(IDS_BAD_APPLICATION);
        const CString path = settings.ReadString(application);
        if (path.empty())
            list.messages.push_back(IDS_BAD_ZKNET_PATH);
        list.rows.push_back({application, path});
    });
}

void SaveApplicationFiles(ThisSettings& settings, const std::vector<NamedText>& files)
{
    RewriteNamedTexts(settings.Select(SettingsCategory::ZkNetAccess, SettingsScope::User), files);
}

std::optional<std::uint32_t> LoadIpPort(ThisSettings& settings)
{
    return TryReadNumber(settings.Select(SettingsCategory::ZkLan), zks::setting::kIpPort.name, kHighestIpPort);
}

void SaveIpPort(ThisSettings& settings, std::uint32_t port)
{
    settings.Select(SettingsCategory::ZkLan).WriteUInt(zks::setting::kIpPort.name, port);
    // The registry's flush has no failure to report.
    std::ignore = settings.Flush();
}
