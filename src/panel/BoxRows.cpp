/*
 * Lays out a box's entries in lines and moves the focus among them. The constructor walks the
 * slots in ascending order and numbers the lines without gaps from 0; the lookups rely on both.
 * Hidden entries keep their row but are passed over as focus stops.
 */
#include "panel/BoxRows.h"

#include <algorithm>
#include <set>

namespace
{

bool CanTakeFocus(const BoxRow& row)
{
    return row.entry.Kind() != zks::EntryKind::Hidden;
}

/// Takes the entry for the row of `slot` off the front of `entries`, or makes an empty one.
zks::BoxEntry TakeEntry(std::span<const zks::BoxEntry>& entries, unsigned slot)
{
    // Empty entries numbered below the slot are dropped; one with content is late and is returned
    // here. A higher number stays for its own slot.
    while (!entries.empty() && entries.front().Number() <= slot)
    {
        const zks::BoxEntry entry = entries.front();
        entries = entries.subspan(1);
        if (entry.Number() == slot || !entry.IsEmpty())
            return entry;
    }
    return {.flags = slot};
}

} // namespace

BoxRows::BoxRows(std::span<const zks::BoxEntry> entries, int slotCount) : m_slotCount(slotCount)
{
    std::set<unsigned> takenByLimits;
    int line = 0;
    for (unsigned slot = 0; slot < zks::api::kMaxEntries && line < slotCount; ++slot)
    {
        if (takenByLimits.contains(slot))
            continue;
        const zks::BoxEntry entry = TakeEntry(entries, slot);
        if (entry.IsLimited())
            takenByLimits.insert(entry.Number() + zks::EntryMasks::kLimitSlotOffset);
        m_rows.push_back({static_cast<int>(slot), line, entry, entry.IsLimited() && line + 1 < kBoxLines});
        line += m_rows.back().LineCount();
    }
}

std::optional<int> BoxRows::SlotAfter(FocusMove move, int slot) const
{
    std::vector<int> stops;
    for (const BoxRow& row : m_rows)
    {
        if (CanTakeFocus(row))
            stops.push_back(row.slot);
    }
    if (stops.empty())
        return std::nullopt;

    // With stops 0, 2 and 5, Up from 3 gives 2 and Up from 0 wraps to 5. The comparison also keeps
    // prev from stepping before the first stop.
    if (move == FocusMove::Up && slot > stops.front())
        return *std::prev(std::ranges::lower_bound(stops, slot));
    if (move == FocusMove::Down && slot < stops.back())
        return *std::ranges::upper_bound(stops, slot);
    return move == FocusMove::Up || move == FocusMove::Last ? stops.back() : stops.front();
}

std::optional<int> BoxRows::SlotAtLine(int line) const
{
    for (const BoxRow& row : m_rows)
    {
        // Rows follow each other without gaps, so the first that ends past the line contains it.
        if (line < row.line + row.LineCount())
            return CanTakeFocus(row) ? std::optional(row.slot) : std::nullopt;
    }
    return m_slotCount > 0 ? std::optional(m_slotCount - 1) : std::nullopt;
}

std::optional<int> BoxRows::LineOfSlot(int slot) const
{
    if (m_rows.empty())
        return std::nullopt;
    const auto row = std::ranges::lower_bound(m_rows, slot, {}, &BoxRow::slot);
    return row == m_rows.end() ? m_rows.back().line : row->line;
}
