#include "network/ServedFile.h"

#include "keyaccess/Setting.h"
#include "network/StoredValues.h"
#include "resources/NetworkIds.h"

namespace
{

using namespace zks::setting;

constexpr std::uint64_t kSecondsPerMinute = 60;
constexpr std::uint64_t kFewestRefreshes = 3;
constexpr std::uint64_t kMostRefreshes = 249;

constexpr auto TypedMaximum(const zks::Setting& setting)
{
    return static_cast<std::uint32_t>(setting.typedMaximum);
}

ServedFile ReadServedFile(const SettingsSection& entry, const CString& name, StoredServedFiles& stored)
{
    std::vector<UINT>& messages = stored.messages;
    // Each setting's fallback stands in for a number that cannot be read, and the user is told.
    const auto readNumber = [&](const zks::Setting& setting, UINT message) {
        const auto number = zks::TryReadNumber(entry, setting);
        if (!number)
            messages.push_back(message);
        return static_cast<std::uint32_t>(number.value_or(*setting.whenUnreadable));
    };

    ServedFile file;
    file.code = FirmUserCode::ParseStart(name, FirmUserCode::Marker::Refused);
    file.path = entry->ReadString(kServerFile.name);
    if (file.path.empty())
        messages.push_back(IDS_BAD_ZKNET_PATH);

    file.timing.refreshTime = readNumber(kRefreshTime, IDS_BAD_REFRESH_TIME);
    if (const auto timeout = zks::TryReadNumber(entry, kTimeout))
        file.timing.timeout = static_cast<std::uint32_t>(*timeout);
    if (const auto fault = file.timing.FindFault())
    {
        messages.push_back(fault->message);
        file.timing.timeout = fault->nearestTimeout;
        stored.isCorrected = true;
    }

    file.selection = readNumber(kSelection, IDS_BAD_SELECTION);
    return file;
}

void WriteServedFile(const SettingsSection& files, const CString& name, const ServedFile& file)
{
    const SettingsSection entry = files.Below(name);
    zks::WriteText(entry, kServerFile, file.path);
    zks::WriteNumber(entry, kRefreshTime, file.timing.refreshTime);
    if (file.timing.timeout)
        zks::WriteNumber(entry, kTimeout, *file.timing.timeout);
    zks::WriteNumber(entry, kSelection, file.selection);
}

SavePlan PlanFileSave(const std::vector<ServedFile>& files, const StoredServedFiles& loaded, const Rows& unread)
{
    return PlanSave(files, loaded.files, loaded.names, unread,
                    [](const ServedFile& file) { return file.code.ToText(); });
}

} // namespace

std::uint32_t ZkNetTiming::ParseRefreshTime(std::string_view text)
{
    return CUfxParse(text).ParseNumber(UfxNumber::SkipBlanks, TypedMaximum(kRefreshTime));
}

std::optional<std::uint32_t> ZkNetTiming::ParseTimeout(std::string_view text)
{
    CUfxParse parser(text);
    parser.SkipBlanks();
    if (parser.AtEnd())
        return std::nullopt;

    const std::uint32_t minutes = parser.ParseNumber(UfxNumber::SkipBlanks, TypedMaximum(kTimeout));
    parser.ExpectEnd();
    return minutes;
}

std::optional<ZkNetTiming::Fault> ZkNetTiming::FindFault() const
{
    if (!timeout || refreshTime == 0)
        return std::nullopt;

    const auto minutes = [](std::uint64_t seconds) { return static_cast<std::uint32_t>(seconds / kSecondsPerMinute); };
    const std::uint64_t refreshes = *timeout * kSecondsPerMinute / refreshTime;
    if (refreshes < kFewestRefreshes)
        return Fault{IDS_TIMEOUT_TOO_SMALL, minutes(refreshTime * kFewestRefreshes + kSecondsPerMinute - 1)};
    if (refreshes > kMostRefreshes)
        return Fault{IDS_TIMEOUT_TOO_BIG, minutes(refreshTime * kMostRefreshes)};
    return std::nullopt;
}

ListEntry ServedFile::ToEntry() const
{
    const CString timeout = timing.timeout ? std::to_string(*timing.timeout) : CString();
    return {NamedText{code.ToText(), path}.ToRow(), Printf("\t%u\t%s\t%u", timing.refreshTime, timeout, selection)};
}

StoredServedFiles LoadServedFiles(ThisSettings& settings)
{
    StoredServedFiles stored;
    const SettingsSection files = settings.Select(kServerFile);
    for (const dxs::StringBase& name : files->GetSections())
    {
        const SettingsSection entry = files.Below(name);
        if (TryReadCodedEntry([&] { stored.files.push_back(ReadServedFile(entry, name, stored)); }))
            stored.names.push_back(name);
        else
            stored.messages.push_back(IDS_BAD_FIRM_USER_CODE);
    }
    return stored;
}

std::optional<std::size_t> FindUnstorableFile(const std::vector<ServedFile>& files, const StoredServedFiles& loaded,
                                              const Rows& unread)
{
    return PlanFileSave(files, loaded, unread).RefusedIndex();
}

void SaveServedFiles(ThisSettings& settings, Rows& names, const std::vector<ServedFile>& files,
                     const StoredServedFiles& loaded)
{
    const SettingsSection section = settings.Select(kServerFile);
    if (!section->IsWritable())
        return;

    const SavePlan plan = PlanFileSave(files, loaded, FindUnknownEntries(section, StoredAs::Sections, names));
    SavePlanned(section, StoredAs::Sections, names, plan,
                [&](std::size_t file, const CString& name) { WriteServedFile(section, name, files[file]); });
}
