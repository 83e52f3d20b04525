#pragma once

// Which entry of a box stands on which line of the box view, and how the focus mark moves among them.

#include "keyaccess/Box.h"

#include <optional>
#include <span>
#include <vector>

/// The lines above the serial number.
inline constexpr int kBoxLines = zks::api::kMaxEntries;

/// One slot of a box, on one line or, if its entry has a limit, on two.
struct BoxRow
{
    int slot = 0;
    int line = 0;
    zks::BoxEntry entry; ///< Empty for a free slot. Its number is the one to show.
    bool hasLimitLine = false;

    int LineCount() const { return hasLimitLine ? 2 : 1; }
};

enum class FocusMove
{
    Up,
    Down,
    First,
    Last,
};

class BoxRows
{
public:
    /// `slotCount` is what the box's type can hold. A slot that a limit takes gets no row of its own. An entry that
    /// comes too late for its own slot is shown, once, in the next row.
    BoxRows(std::span<const zks::BoxEntry> entries, int slotCount);

    const std::vector<BoxRow>& Rows() const { return m_rows; }

    /// The slot that a key leads to from `slot`, wrapping around and passing over hidden entries. None if no slot can
    /// take the focus.
    std::optional<int> SlotAfter(FocusMove move, int slot) const;

    /// The slot that a click on `line` chooses: the last one below the rows, none on a hidden entry.
    std::optional<int> SlotAtLine(int line) const;

    /// Where the focus mark of `slot` goes. A slot without a row, kept from another box, gets the nearest row below or
    /// else the last.
    std::optional<int> LineOfSlot(int slot) const;

private:
    std::vector<BoxRow> m_rows;
    int m_slotCount;
};
