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
    dxs::Profiling& store = *settings.Select(SettingsCategory::Driver, scope);
    CString text;
    if (store.HasValue(kSubSystem.name) && TryRead([&] { text = store.ReadString(kSubSystem.name); }))
    {
        return FormatAccessOrder({{AccessPath::Kernel, true}, {AccessPath::ZkLan, true}, {AccessPath::ZkNet, true}});
    }
    return text;
}

void SaveAccessOrder(ThisSettings& settings, SettingsScope scope, const CString& text)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::Driver, scope);
    if (!store.IsWritable())
        return;

    if (!text.empty())
        store.WriteAsText(kSubSystem.name, text);
    else if (store.HasValue(kSubSystem.name))
        store.DeleteValue(kSubSystem.name);
}

StoredList LoadSearchList(ThisSettings& settings, SettingsScope scope)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ZkLanAccess, scope);
    StoredList list;
    list.error = TryRead([&] {
        for (std::size_t number = 1; store.HasValue(dxs::NumberedKey(kServerList.name, number)); ++number)
            list.rows.push_back(store.ReadString(dxs::NumberedKey(kServerList.name, number)));
    });
    std::erase(list.rows, CString());
    return list;
}

void SaveSearchList(ThisSettings& settings, SettingsScope scope, const Rows& servers)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ZkLanAccess, scope);
    if (store.IsWritable())
        dxs::WriteNumberedList(store, kServerList.name, servers, std::mem_fn(&dxs::Profiling::WriteAsText));
}

StoredEntries<NamedText> LoadApplicationFiles(ThisSettings& settings)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ZkNetAccess, SettingsScope::User);
    return ReadEachValue<NamedText>(store, [&](StoredEntries<NamedText>& list, const CString& application) {
        if (application.empty())
            list.messages.push_back(IDS_BAD_APPLICATION);
        const CString path = store.ReadString(application);
        if (path.empty())
            list.messages.push_back(IDS_BAD_ZKNET_PATH);
        list.rows.push_back({application, path});
    });
}

void SaveApplicationFiles(ThisSettings& settings, const std::vector<NamedText>& files)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ZkNetAccess, SettingsScope::User);
    RewriteNamedTexts(store, files);
}

std::optional<std::uint32_t> LoadIpPort(ThisSettings& settings)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ZkLan);
    return TryReadNumber(store, zks::setting::kIpPort.name, kHighestIpPort);
}

void SaveIpPort(ThisSettings& settings, std::uint32_t port)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ZkLan);
    store.WriteUInt(zks::setting::kIpPort.name, port);
    // The registry's flush has no failure to report.
    std::ignore = store.Flush();
}
