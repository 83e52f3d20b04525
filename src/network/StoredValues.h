#pragma once

// Reading and writing a section of the settings in such a way that one bad value costs no good ones.

#include "base/Exception.h"
#include "base/settings/Profiling.h"
#include "framework/Win32.h"
#include "keyaccess/SelectSettings.h"
#include "network/Row.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

/// Runs `read` and returns the error of the store that ended it. Only the two "not found" errors are passed on.
std::optional<dxs::Exception> TryRead(const std::function<void()>& read);

/// Runs `read` for an entry whose name has to be scanned. False when the name or the store ended it with an error.
[[nodiscard]] bool TryReadCodedEntry(const std::function<void()>& read);

/// A list as it was found in the settings.
template <typename Entry>
struct StoredEntries
{
    std::vector<Entry> rows{};
    std::vector<UINT> messages{};          ///< The ids of what the user is to be told about it.
    std::optional<dxs::Exception> error{}; ///< What cut the reading short.
    Rows names{};                          ///< Those of the entries read, for a list that keeps them apart by name.
};

using StoredList = StoredEntries<CString>;

/// Calls `read` with the name of each value of the section, until one raises. The error then names that value.
std::optional<dxs::Exception> ReadEachName(const SettingsSection& settings,
                                           const std::function<void(const CString& name)>& read);

/// Lets `read` add each value of the section to the list, until one raises. The error then names that value.
template <typename Entry>
StoredEntries<Entry> ReadEachValue(const SettingsSection& settings,
                                   const std::function<void(StoredEntries<Entry>&, const CString& name)>& read)
{
    StoredEntries<Entry> list;
    list.error = ReadEachName(settings, [&](const CString& name) { read(list, name); });
    return list;
}

/// Empties the section and calls `write` with the indexes below `count`. An entry that is refused does not keep the
/// others from being written; the first such error is raised at the end. Leaves a section alone that is not writable.
void RewriteSection(const SettingsSection& settings, std::size_t count, const std::function<void(std::size_t)>& write);

/// How a section holds its entries.
enum class StoredAs
{
    Values,
    Sections,
};

/// The names of the entries of the section that are not among `names`, compared as the settings compare names: without
/// case. They are those that could not be read, or that another program has stored since.
Rows FindUnknownEntries(const SettingsSection& settings, StoredAs storedAs, const Rows& names);

/// Refuses to write over the entry of that name, which could not be read, with the error that the store gives for an
/// entry that it cannot read.
[[noreturn]] void RefuseToWriteOver(const CString& name);

/// Raises as RefuseToWriteOver when one of `written` would write over an entry of the section that is not among
/// `names`: one that could not be read, or that another program has stored since. Does nothing where the user may not
/// write.
void CheckKnownEntries(const SettingsSection& settings, StoredAs storedAs, const Rows& names, const Rows& written);

/// Replaces the entries of the section that are stored under one of `names`, the names of those that were read or
/// written before, by those that `write` writes for each index of `written`, which holds the names that they are
/// stored under, and adds these to `names`. Any other entry, which could not be read, keeps: when one of `written`
/// would write over it, CheckKnownEntries raises before anything is written. Errors and an unwritable section as in
/// RewriteSection.
void ReplaceKnownEntries(const SettingsSection& settings, StoredAs storedAs, Rows& names, const Rows& written,
                         const std::function<void(std::size_t)>& write);

/// Where each entry of a list goes when it is saved, for a list that stores each entry under a name made from its key.
struct SavePlan
{
    std::vector<std::size_t> written{}; ///< The entries that are written, under writtenNames.
    Rows writtenNames{};
    /// The names of the stored entries that keep the entry loaded from them as they are: its name is another entry's
    /// too, or is that of a stored one that could not be read.
    Rows kept{};

    /// An entry that is neither, whose storing would lose another one, and the name it would take.
    struct Refusal
    {
        std::size_t index;
        CString name;
    };
    std::optional<Refusal> refused{};

    /// The index of the refused entry, if any.
    std::optional<std::size_t> RefusedIndex() const { return refused ? std::optional(refused->index) : std::nullopt; }
};

/// Plans to write each entry under the name that `nameOf` gives it, unless another entry has that name too or it is one
/// of `unread`. Such an entry keeps the stored one that it was loaded from while it is as `loaded` brought it in, from
/// the one of the same index in `loadedNames`; any other is refused, which ends the plan.
template <typename Entry, typename NameOf>
SavePlan PlanSave(const std::vector<Entry>& entries, const std::vector<Entry>& loaded, const Rows& loadedNames,
                  const Rows& unread, NameOf nameOf)
{
    SavePlan plan;
    std::vector<bool> isKept(loaded.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        const Entry& entry = entries[index];
        const CString name = nameOf(entry);
        const auto hasName = [&](const Entry& other) { return nameOf(other) == name; };
        if (std::ranges::count_if(entries, hasName) == 1 && !HoldsName(unread, name))
        {
            plan.written.push_back(index);
            plan.writtenNames.push_back(name);
            continue;
        }
        std::size_t source = 0;
        while (source < loaded.size() && (isKept[source] || loaded[source] != entry))
            ++source;
        // Not as it was loaded: storing it would lose the other one.
        if (source == loaded.size())
        {
            plan.refused = SavePlan::Refusal{index, name};
            return plan;
        }
        isKept[source] = true;
        plan.kept.push_back(loadedNames.at(source));
    }
    return plan;
}

/// Carries out the plan with `write`, which writes an entry under its name: the entries stored under one of `names`,
/// the names of those that were read or written before, are replaced, but the kept ones stay as they are, and the
/// names written are added. A refused plan raises as RefuseToWriteOver before anything is written. Errors and an
/// unwritable section as in ReplaceKnownEntries.
void SavePlanned(const SettingsSection& settings, StoredAs storedAs, Rows& names, const SavePlan& plan,
                 const std::function<void(std::size_t entry, const CString& name)>& write);

/// Raises what SavePlanned would raise for the plan before it writes anything.
void CheckPlanned(const SettingsSection& settings, const SavePlan& plan);
