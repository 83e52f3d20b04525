#pragma once

// Reading and writing the current section of the settings in such a way that one bad value costs no good ones.

#include "base/Exception.h"
#include "base/settings/Profiling.h"
#include "framework/Win32.h"
#include "network/Row.h"

#include <cstdint>
#include <functional>
#include <optional>

/// Runs `read` and returns the error of the store that ended it. Only the two "not found" errors are passed on.
std::optional<dxs::Exception> TryRead(const std::function<void()>& read);

/// Runs `read` for an entry whose name has to be scanned. False when the name or the store ended it with an error.
[[nodiscard]] bool TryReadCodedEntry(const std::function<void()>& read);

/// None for a value that cannot be read. A missing one is `missing`, which is written back; without that it is none
/// too.
std::optional<std::uint32_t> TryReadNumber(dxs::Profiling& settings, const CString& name,
                                           std::optional<std::uint32_t> missing = {});

/// A list as it was found in the settings.
struct StoredList
{
    Rows rows{};
    std::vector<UINT> messages{};          ///< The ids of what the user is to be told about it.
    std::optional<dxs::Exception> error{}; ///< What cut the reading short.

    /// Takes the rows as the user has left them. The error stays unless they differ: writing them would then do
    /// nothing but destroy the entries that were never read.
    void Adopt(Rows shown);
};

/// Lets `read` add each value of the section to the list, until one raises. The error then names that value.
StoredList ReadEachValue(dxs::Profiling& settings, const std::function<void(StoredList&, const CString& name)>& read);

/// Empties the section and calls `write` with the indexes below `count`. An entry that is refused does not keep the
/// others from being written; the first such error is raised at the end. Leaves a section alone that is not writable.
void RewriteSection(dxs::Profiling& settings, std::size_t count, const std::function<void(std::size_t)>& write);

/// RewriteSection with one text value for each row of a name and a text.
void RewriteNamedTexts(dxs::Profiling& settings, const Rows& rows);
