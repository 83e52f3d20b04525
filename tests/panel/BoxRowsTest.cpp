#include "panel/BoxRows.h"

#include "framework/Flags.h"
#include "framework/Text.h"

#include <gmock/gmock.h>

using zks::BoxEntry;
using zks::EntryKind;

namespace
{

BoxEntry Entry(unsigned number, EntryKind kind = EntryKind::Entry, std::uint32_t limits = 0)
{
    return {.flags = number | ToUnderlying(kind) | limits};
}

BoxEntry Limited(unsigned number)
{
    return Entry(number, EntryKind::Entry, BoxEntry::kLimitCounter);
}

/// Line by line: the number of an entry in brackets, that of a free slot bare, and "+" for a limit.
std::string Lines(const std::vector<BoxEntry>& entries, int slotCount)
{
    std::string text;
    const BoxRows rows(entries, slotCount);
    for (const BoxRow& row : rows.Rows())
        text += Printf(row.entry.IsEmpty() ? "%u%s" : "[%u]%s", row.entry.Number(), row.hasLimitLine ? "+" : "");
    return text;
}

// Lines: 0 hidden, 1 free, 2 and 3 the entry 2, 4 free, 5 and 6 the entry 4, 7 hidden, 8 and 9 the free slots 6 and 8.
BoxRows MixedBox()
{
    return {std::array{Entry(0, EntryKind::Hidden), Limited(2), Limited(4), Entry(5, EntryKind::Hidden)}, 10};
}

} // namespace

TEST(BoxRows, PutsEachEntryInItsSlotAndEachLimitBelowIt)
{
    EXPECT_EQ(Lines({}, 10), "0123456789");
    EXPECT_EQ(Lines({Entry(0), Limited(2), Entry(9)}, 10), "[0]1[2]+34568[9]");
    EXPECT_EQ(Lines({Limited(0), Limited(1), Limited(2), Limited(3), Limited(4)}, 10), "[0]+[1]+[2]+[3]+[4]+");
    EXPECT_EQ(Lines({Limited(0), Entry(5, EntryKind::Empty), Entry(6), Entry(9)}, 10), "[0]+1234[6]78[9]");
    EXPECT_EQ(Lines({Limited(0), Entry(1)}, 1), "[0]+");
    EXPECT_EQ(Lines({Entry(0)}, 0), "");
}

TEST(BoxRows, ShowsAMisplacedEntryOnceAndStaysAboveTheSerialNumber)
{
    EXPECT_EQ(Lines({Entry(3), Entry(1), Entry(7)}, 10), "012[3][1]56[7]89");
    EXPECT_EQ(Lines({Entry(0), Entry(0), Entry(4)}, 10), "[0][0]23[4]56789");
    EXPECT_EQ(Lines({Limited(0), Entry(5), Entry(8)}, 10), "[0]+1234[5]7[8]9");
    EXPECT_EQ(Lines({Limited(9), Entry(15)}, 10), "012345678[9]");
}

TEST(BoxRows, KeysPassOverHiddenEntriesAndLimitsAndWrapAround)
{
    const std::tuple<FocusMove, int, int> cases[] = {
        {FocusMove::First, 4, 1}, {FocusMove::Last, 4, 8}, {FocusMove::Down, 0, 1}, {FocusMove::Down, 4, 6},
        {FocusMove::Down, 6, 8},  {FocusMove::Down, 8, 1}, {FocusMove::Up, 9, 8},   {FocusMove::Up, 6, 4},
        {FocusMove::Up, 1, 8},    {FocusMove::Up, 0, 8},
    };
    for (const auto& [move, from, to] : cases)
        EXPECT_EQ(MixedBox().SlotAfter(move, from), to) << ToUnderlying(move) << " from " << from;
}

TEST(BoxRows, ClicksAndTheMarkAgreeWithTheLines)
{
    std::vector<std::optional<int>> slots;
    std::vector<std::optional<int>> lines;
    for (int index = 0; index < kBoxLines; ++index)
    {
        slots.push_back(MixedBox().SlotAtLine(index));
        lines.push_back(MixedBox().LineOfSlot(index));
    }
    EXPECT_THAT(slots, testing::ElementsAre(std::nullopt, 1, 2, 2, 3, 4, 4, std::nullopt, 6, 8));
    EXPECT_THAT(lines, testing::ElementsAre(0, 1, 2, 4, 5, 7, 8, 9, 9, 9));
}

TEST(BoxRows, ABoxWithLittleOrNoRoomNeverGivesAnInvalidSlot)
{
    const BoxRows single(std::array{Entry(0, EntryKind::Hidden)}, 1);
    EXPECT_EQ(single.SlotAfter(FocusMove::Down, 0), std::nullopt);
    EXPECT_EQ(single.SlotAtLine(7), 0);
    EXPECT_EQ(single.LineOfSlot(7), 0);

    const BoxRows unknownType({}, 0);
    EXPECT_EQ(unknownType.SlotAfter(FocusMove::Last, 3), std::nullopt);
    EXPECT_EQ(unknownType.SlotAtLine(0), std::nullopt);
    EXPECT_EQ(unknownType.LineOfSlot(0), std::nullopt);
}
