#pragma once

// The files that the ZkNet server serves, and their place in the settings.

#include "network/FirmUserCode.h"
#include "network/Row.h"
#include "panel/ThisSettings.h"

#include <cstdint>
#include <optional>

/// How often a client refreshes its claim, in seconds, and after how many minutes without that it loses it.
struct ZkNetTiming
{
    std::uint32_t refreshTime = 0;
    std::optional<std::uint32_t> timeout{};

    /// These two read what the user has typed and raise CUfxException. A blank timeout is none.
    static std::uint32_t ParseRefreshTime(std::string_view text);
    static std::optional<std::uint32_t> ParseTimeout(std::string_view text);

    struct Fault
    {
        UINT message;
        std::uint32_t nearestTimeout; ///< The nearest one that keeps the rule.
    };

    /// The rule is that a timeout lasts 3 to 249 refresh times. Without either there is none.
    std::optional<Fault> FindFault() const;

    bool operator==(const ZkNetTiming&) const = default;
};

struct ServedFile
{
    FirmUserCode code{};
    CString path{};
    ZkNetTiming timing{};
    std::uint32_t selection = 0;

    /// Code and path in the first line, the three numbers indented in the second.
    ListEntry ToEntry() const;

    bool operator==(const ServedFile&) const = default;
};

struct StoredServedFiles
{
    std::vector<ServedFile> files;
    std::vector<UINT> messages; ///< One for each value that was replaced and each entry that was left out.
    bool isCorrected = false;   ///< Whether a timeout broke the rule, so that the settings need the nearest one.
    Rows names;                 ///< Those of the sections that were read.
};

/// Replaces and corrects values only in the result, but writes the defaults of missing ones back.
StoredServedFiles LoadServedFiles(ThisSettings& settings);

/// Replaces the files stored under `names` and adds the names written to them. A file that could not be read keeps.
/// So does a file as `loaded` brought it in whose code another file has, or whose code is written as the name of one
/// that could not be read: each stays in the section in which it was found. Such a file that is not as it was loaded
/// raises before anything is written, as RefuseToWriteOver does. Does nothing where the user may not write.
void SaveServedFiles(ThisSettings& settings, Rows& names, const std::vector<ServedFile>& files,
                     const StoredServedFiles& loaded);

/// The first of the files that SaveServedFiles would refuse to store, with `unread` the names of the sections that
/// could not be read: one that is not as `loaded` brought it in, and whose code another file has or is written as one
/// of those names.
std::optional<std::size_t> FindUnstorableFile(const std::vector<ServedFile>& files, const StoredServedFiles& loaded,
                                              const Rows& unread);
