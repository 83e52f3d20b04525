#include "network/ServedFile.h"

#include "framework/ScopeExit.h"
#include "keyaccess/Setting.h"
#include "network/StoredValues.h"
#include "resources/NetworkIds.h"

#include <algorithm>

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

/// Where each file goes when the files are saved.
struct SavePlan
{
    std::vector<std::size_t> written; ///< The files that are written, under writtenNames.
    Rows writtenNames;
    /// Sections that keep the file loaded from them as they are: its code is another file's too, or is written as the
    /// name of one that could not be read.
    Rows kept;
    std::optional<std::size_t> refused{}; ///< A file that is neither, whose storing would lose another one.
};

SavePlan PlanSave(const std::vector<ServedFile>& files, const StoredServedFiles& loaded, const Rows& unread)
{
    SavePlan plan;
    std::vector<bool> isKept(loaded.files.size());
    for (std::size_t index = 0; index < files.size(); ++index)
    {
        const ServedFile& file = files[index];
        const CString name = file.code.ToText();
        if (std::ranges::count(files, file.code, &ServedFile::code) == 1 && !HoldsName(unread, name))
        {
            plan.written.push_back(index);
            plan.writtenNames.push_back(name);
            continue;
        }
        std::size_t source = 0;
        while (source < loaded.files.size() && (isKept[source] || loaded.files[source] != file))
            ++source;
        // Not as it was loaded: storing it would lose the other one.
        if (source == loaded.files.size())
        {
            plan.refused = index;
            return plan;
        }
        isKept[source] = true;
        plan.kept.push_back(loaded.names[source]);
    }
    return plan;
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
    return PlanSave(files, loaded, unread).refused;
}

void SaveServedFiles(ThisSettings& settings, Rows& names, const std::vector<ServedFile>& files,
                     const StoredServedFiles& loaded)
{
    const SettingsSection section = settings.Select(kServerFile);
    if (!section->IsWritable())
        return;

    const SavePlan plan = PlanSave(files, loaded, FindUnknownEntries(section, StoredAs::Sections, names));
    if (plan.refused)
        RefuseToWriteOver(files[*plan.refused].code.ToText());

    std::erase_if(names, [&](const CString& name) { return std::ranges::count(plan.kept, name) != 0; });
    const ScopeExit keepNames([&] { names.insert(names.end(), plan.kept.begin(), plan.kept.end()); });
    ReplaceKnownEntries(section, StoredAs::Sections, names, plan.writtenNames, [&](std::size_t index) {
        WriteServedFile(section, plan.writtenNames[index], files[plan.written[index]]);
    });
}
