#include "network/ClientSettings.h"

#include "base/settings/NumberedList.h"
#include "keyaccess/Setting.h"
#include "network/AccessOrder.h"
#include "resources/NetworkIds.h"

#include <algorithm>
#include <iterator>
#include <tuple>

using zks::setting::kServerList;
using zks::setting::kSubSystem;

namespace
{

Rows ApplicationNames(const std::vector<NamedText>& files)
{
    Rows names;
    std::ranges::transform(files, std::back_inserter(names), &NamedText::name);
    return names;
}

} // namespace

CString LoadAccessOrder(ThisSettings& settings, SettingsScope scope)
{
    const SettingsSection section = settings.Select(kSubSystem, scope);
    CString text;
    if (section->HasValue(kSubSystem.name) && TryRead([&] { text = section->ReadString(kSubSystem.name); }))
    {
        return FormatAccessOrder({{AccessPath::Kernel, true}, {AccessPath::ZkLan, true}, {AccessPath::ZkNet, true}});
    }
    return text;
}

void SaveAccessOrder(ThisSettings& settings, SettingsScope scope, const CString& text)
{
    const SettingsSection section = settings.Select(kSubSystem, scope);
    if (!section->IsWritable())
        return;

    if (!text.empty())
        zks::WriteText(section, kSubSystem, text, zks::OverNumber::AsText);
    else if (section->HasValue(kSubSystem.name))
        section->DeleteValue(kSubSystem.name);
}

StoredList LoadSearchList(ThisSettings& settings, SettingsScope scope)
{
    const SettingsSection section = settings.Select(kServerList, scope);
    StoredList list;
    list.error = TryRead([&] {
        for (std::size_t number = 1; section->HasValue(dxs::NumberedKey(kServerList.name, number)); ++number)
        {
            const CString name = dxs::NumberedKey(kServerList.name, number);
            if (TryRead([&] { list.rows.push_back(section->ReadString(name)); }))
                RefuseToWriteOver(name);
        }
    });
    std::erase(list.rows, CString());
    return list;
}

void SaveSearchList(ThisSettings& settings, SettingsScope scope, const Rows& servers)
{
    const SettingsSection section = settings.Select(kServerList, scope);
    if (section->IsWritable())
        dxs::WriteNumberedList(*section, kServerList.name, servers, std::mem_fn(&dxs::Profiling::WriteAsText));
}

StoredEntries<NamedText> LoadApplicationFiles(ThisSettings& settings)
{
    const SettingsSection section = settings.Select(zks::setting::kServerFiles, SettingsScope::User);
    return ReadEachValue<NamedText>(section, [&](StoredEntries<NamedText>& list, const CString& application) {
        if (application.empty())
            list.messages.push_back(IDS_BAD_APPLICATION);
        const CString path = section->ReadString(application);
        if (path.empty())
            list.messages.push_back(IDS_BAD_ZKNET_PATH);
        list.rows.push_back({application, path});
        list.names.push_back(application);
    });
}

void SaveApplicationFiles(ThisSettings& settings, Rows& names, const std::vector<NamedText>& files)
{
    const SettingsSection section = settings.Select(zks::setting::kServerFiles, SettingsScope::User);
    ReplaceKnownEntries(section, StoredAs::Values, names, ApplicationNames(files),
                        [&](std::size_t index) { section->WriteString(files[index].name, files[index].text); });
}

void CheckApplicationFiles(ThisSettings& settings, const Rows& names, const std::vector<NamedText>& files)
{
    CheckKnownEntries(settings.Select(zks::setting::kServerFiles, SettingsScope::User), StoredAs::Values, names,
                      ApplicationNames(files));
}

std::optional<std::uint32_t> LoadIpPort(ThisSettings& settings)
{
    const zks::Setting& port = zks::setting::kIpPort;
    if (const auto number = zks::TryReadNumber(settings.Select(port), port))
        return static_cast<std::uint32_t>(*number);
    return std::nullopt;
}

void SaveIpPort(ThisSettings& settings, std::uint32_t port)
{
    const zks::Setting& setting = zks::setting::kIpPort;
    const SettingsSection section = settings.Select(setting);
    zks::WriteNumber(section, setting, port);
    // The registry's flush has no failure to report.
    std::ignore = section->Flush();
}
