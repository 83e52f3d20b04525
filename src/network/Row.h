#pragma once

// The lists show an entry as a row of columns between tabs.

#include "framework/Text.h"

#include <algorithm>
#include <optional>
#include <vector>

using Rows = std::vector<CString>;

inline constexpr char kColumnSeparator = '\t';

/// An entry of a CListBoxServer. Only a two-line list has a second line.
struct ListEntry
{
    CString line1{};
    CString line2{};

    bool operator==(const ListEntry&) const = default;
};

/// A name and its text, shown as a row of two columns.
struct NamedText
{
    CString name{};
    CString text{};

    CString ToRow() const { return name + kColumnSeparator + text; }

    bool operator==(const NamedText&) const = default;
};

/// Whether an entry other than the skipped one has the name, compared as the registry compares the names of values and
/// keys: without case.
template <typename Entry>
bool HasOtherName(const std::vector<Entry>& entries, std::string_view name, std::optional<std::size_t> skipped = {})
{
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        if (index != skipped && EqualsNoCase(name, entries[index].name))
            return true;
    }
    return false;
}

/// Whether one of the names is `name`, compared as HasOtherName compares them.
inline bool HoldsName(const Rows& names, std::string_view name)
{
    return std::ranges::any_of(names, [&](const CString& each) { return EqualsNoCase(each, name); });
}
