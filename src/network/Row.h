#pragma once

// The lists show an entry as a row of columns between tabs.

#include "framework/Text.h"

#include <string_view>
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

/// A row of two columns, the second of which may hold further tabs.
struct NamedText
{
    CString name{};
    CString text{};

    /// A row without a tab is all text.
    static NamedText FromRow(std::string_view row)
    {
        const std::size_t tab = row.find(kColumnSeparator);
        if (tab == std::string_view::npos)
            return {.text = CString(row)};
        return {CString(row.substr(0, tab)), CString(row.substr(tab + 1))};
    }

    CString ToRow() const { return name + kColumnSeparator + text; }
};
