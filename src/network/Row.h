#pragma once

// The lists show an entry as a row of columns between tabs.

#include "framework/Text.h"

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
