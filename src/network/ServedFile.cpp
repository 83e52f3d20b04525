#include "network/ServedFile.h"

#include "keyaccess/Setting.h"
#include "network/StoredValues.h"
#include "resources/NetworkIds.h"

namespace
{

constexpr std::uint32_t kLongestRefreshTime = 60000;
constexpr std::uint32_t kLongestTimeout = 10000;
constexpr std::uint32_t kDefaultSelection = 0xFFFFFFFF;

// What stands in for a value that cannot be read.
constexpr std::uint32_t kFallbackRefreshTime = 10;
constexpr std::uint32_t kFallbackSelection = 1234;

constexpr std::uint64_t kSecondsPerMinute = 60;
constexpr std::uint64_t kFewestRefreshes = 3;
constexpr std::uint64_t kMostRefreshes = 249;

ServedFile ReadServedFile(dxs::Profiling& settings, const CString& name, StoredServedFiles& stored)
{
    std::vector<UINT>& messages = stored.messages;
    const auto readNumber = [&](const char* value, std::uint32_t missing, std::uint32_t fallback, UINT message) {
        const auto number = TryReadNumber(settings, value, missing);
        if (!number)
            messages.push_back(message);
        return number.value_or(fallback);
    };

    ServedFile file;
    file.code = FirmUserCode::ParseStart(name, FirmUserCode::Marker::Refused);
    file.path = settings.ReadString(zks::setting::kServerFile.name);
    if (file.path.empty())
        messages.push_back(IDS_BAD_ZKNET_PATH);

    file.timing.refreshTime =
        readNumber(zks::setting::kRefreshTime.name, kLongestRefreshTime, kFallbackRefreshTime, IDS_BAD_REFRESH_TIME);
    file.timing.timeout = TryReadNumber(settings, zks::setting::kTimeout.name, kLongestTimeout);
    if (const auto fault = file.timing.FindFault())
    {
        messages.push_back(fault->message);
        file.timing.timeout = fault->nearestTimeout;
        stored.isCorrected = true;
    }

    file.selection =
        readNumber(zks::setting::kSelection.name, kDefaultSelection, kFallbackSelection, IDS_BAD_SELECTION);
    return file;
}

CString WriteServedFile(dxs::Profiling& settings, const ServedFile& file)
{
    CString name = file.code.ToText();
    const dxs::ScopedSection section(settings, name);
    settings.WriteString(zks::setting::kServerFile.name, file.path);
    settings.WriteUInt(zks::setting::kRefreshTime.name, file.timing.refreshTime);
    if (file.timing.timeout)
        settings.WriteUInt(zks::setting::kTimeout.name, *file.timing.timeout);
    settings.WriteUInt(zks::setting::kSelection.name, file.selection);
    return name;
}

} // namespace

std::uint32_t ZkNetTiming::ParseRefreshTime(std::string_view text)
{
    return CUfxParse(text).ParseNumber(UfxNumber::SkipBlanks, kLongestRefreshTime);
}

std::optional<std::uint32_t> ZkNetTiming::ParseTimeout(std::string_view text)
{
    CUfxParse parser(text);
    parser.SkipBlanks();
    if (parser.AtEnd())
        return std::nullopt;

    const std::uint32_t minutes = parser.ParseNumber(UfxNumber::SkipBlanks, kLongestTimeout);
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
    const SettingsSection files = settings.Select(SettingsCategory::ServerZkNetFiles);
    for (const dxs::StringBase& name : files->GetSections())
    {
        dxs::Profiling& store = *files;
        const dxs::ScopedSection entry(store, name);
        // What is left of a file that was removed.
        if (store.GetKeys().empty() && store.GetSections().empty())
            continue;

        if (TryReadCodedEntry([&] { stored.files.push_back(ReadServedFile(store, name, stored)); }))
            stored.names.push_back(name);
        else
            stored.messages.push_back(IDS_BAD_FIRM_USER_CODE);
    }
    return stored;
}

void SaveServedFiles(ThisSettings& settings, Rows& names, const std::vector<ServedFile>& files)
{
    dxs::Profiling& store = *settings.Select(SettingsCategory::ServerZkNetFiles);
    ReplaceKnownEntries(store, StoredAs::Sections, names, files.size(),
                        [&](std::size_t index) { return WriteServedFile(store, files[index]); });
}
