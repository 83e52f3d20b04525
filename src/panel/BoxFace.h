#pragma once

// What is written on the face of the box view, and where. Columns count digit widths from the face's left edge.

#include "framework/Text.h"
#include "panel/BoxRows.h"

#include <bitset>
#include <optional>
#include <vector>

inline constexpr int kFaceColumns = 34;

/// Where the entries' fields lie.
inline constexpr int kNumberColumn = 3;
inline constexpr int kSymbolColumn = 4;
inline constexpr int kEndColumn = 32;

/// What the view shows of a box. The default stands for no box.
struct BoxSnapshot
{
    using Indicators = std::bitset<4>;

    BoxRows rows{{}, kBoxLines};
    CString serial;
    std::optional<Indicators> indicators = Indicators(); ///< None for a type that has no header.
};

enum class FieldKind
{
    // Without a frame, at one column:
    Number,    ///< ends there
    Caption,   ///< ends half a digit before the cell that begins there
    Separator, ///< centred
    Marker,    ///< a centred symbol

    // Cells:
    Value,     ///< right-aligned
    WideValue, ///< the same, with less margin
    FullValue, ///< the same, with none
    Symbol,    ///< centred
};

struct FaceField
{
    FieldKind kind;
    int left;
    int right;
    CString text;
};

struct FaceLine
{
    std::vector<FaceField> fields;
    bool continuesEntry = false; ///< It shows the limit of the entry on the line above.
};

struct FaceOptions
{
    bool hideCodes = false;
    bool symbolFont = false; ///< Whether symbols are drawn in Wingdings rather than as letters.
    unsigned currentYear = 0;
};

/// The lines of the entries, from the top.
std::vector<FaceLine> DescribeEntries(const BoxRows& rows, const FaceOptions& options);

/// The line with the serial number and the indicators.
FaceLine DescribeFooter(const BoxSnapshot& box, const FaceOptions& options);

/// "Mar/07/08", or within the current year "Fr, Mar/07". Question marks stand for a month or weekday that is none.
CString FormatExpiryDate(zks::api::EntryDate date, unsigned currentYear);
