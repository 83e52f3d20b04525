#include "panel/BoxFace.h"

#include <gmock/gmock.h>

using zks::BoxEntry;
using zks::api::EntryDate;

namespace
{

constexpr FaceOptions kLetters{.currentYear = 2008};
constexpr FaceOptions kSymbols{.symbolFont = true, .currentYear = 2008};
constexpr std::uint32_t kMarch7th2009 = 0x67D9'0307;

/// The texts of a line, those in cells between brackets.
std::string Read(const FaceLine& line)
{
    std::string text;
    for (const FaceField& field : line.fields)
        text += Printf(field.left == field.right ? "%s" : "[%s]", field.text);
    return text;
}

/// The lines of a box that has room for just this entry.
std::string Read(const BoxEntry& entry, const FaceOptions& options)
{
    std::string text;
    for (const FaceLine& line : DescribeEntries(BoxRows({&entry, 1}, 1), options))
        text += (line.continuesEntry ? " + " : "") + Read(line);
    return text;
}

} // namespace

TEST(BoxFace, ShowsEachKindOfEntryAndLimit)
{
    const std::tuple<BoxEntry, const char*, const char*> cases[] = {
        {{0x000, 1, 2}, "1:[][][]", "1:[][][]"},
        {{0x100, 10, 4'294'967'295}, "1:[F][10]:[4294967295]", "1:[o][10]:[4294967295]"},
        {{0x200, 1, 2}, "1:[M][1]:[2]", "1:[y][1]:[2]"},
        {{0x300, 1, 2, 70'000, 0x1FF}, "1:[D][255]-[70000]", "1:[1][255]-[70000]"},
        {{0xD00, 1, 2}, "1:[?][?\??][?\??]", "1:[x][?\??][?\??]"},
        {{0xE00, 0xAB, 0x1234567}, "1:[B][0x0000AB][0x1234567]", "1:[M][0x0000AB][0x1234567]"},
        {{0x700, 1, 2}, "1:[?][0x000001][0x000002]", "1:[L][0x000001][0x000002]"},
        {{0x71100, 1, 2, 250}, "1:[F][1]:[2] + [C][250]", "1:[o][1]:[2] + [6][250]"},
        {{0x53100, 1, 2, 9, 0x11E}, "1:[F][1]:[2] + [D][30]-[9]m[sd]", "1:[o][1]:[2] + [1][30]-[9]\xF3[45]"},
        {{0x24100, 1, 2, kMarch7th2009, 999},
         "1:[F][1]:[2] + [T][Mar/07/09]/[999]m[c]",
         "1:[o][1]:[2] + [\xD6][Mar/07/09]/[999]\xF3[\xC2]"},
    };
    for (const auto& [entry, withLetters, withSymbols] : cases)
    {
        EXPECT_EQ(Read(entry, kLetters), withLetters);
        EXPECT_EQ(Read(entry, kSymbols), withSymbols);
    }
}

TEST(BoxFace, ShortensDayCountsThatDoNotFit)
{
    EXPECT_THAT(Read({0x4100, 1, 2, kMarch7th2009, 1000}, kLetters), testing::HasSubstr("/[>999]"));
    EXPECT_THAT(Read({0x4100, 1, 2, kMarch7th2009, 0xFFFF}, kLetters), testing::HasSubstr("/[---]"));
}

TEST(BoxFace, MasksCodesButNotLimits)
{
    constexpr FaceOptions kMasked{.hideCodes = true};
    EXPECT_EQ(Read({0x1300, 1, 2, 250}, kMasked), "1:[l][****][*****] + [C][250]");
    EXPECT_EQ(Read(BoxEntry(), kMasked), "1:[][][]");
}

TEST(BoxFace, NamesTheWeekdayInPlaceOfTheCurrentYear)
{
    const std::pair<EntryDate, const char*> cases[] = {
        {{7, 3, 2008, 5}, "Fr, Mar/07"},    {{31, 12, 2008, 6}, "Sa, Dec/31"}, {{1, 1, 2108, 0}, "Jan/01/08"},
        {{1, 13, 2008, 7}, "??, ?\?\?/01"}, {{1, 0, 1999, 15}, "?\?\?/01/99"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(FormatExpiryDate(date, 2008), text);
}

TEST(BoxFace, EndsWithTheSerialNumberAndTheIndicatorsThatTheTypeHas)
{
    EXPECT_EQ(Read(DescribeFooter({}, kSymbols)), "Serial:[]1[]2[]3[]4[]");
    EXPECT_EQ(Read(DescribeFooter({.serial = "3-77", .indicators = 0b1001}, kSymbols)), "Serial:[3-77]1[n]2[]3[]4[n]");
    EXPECT_EQ(Read(DescribeFooter({.serial = "3-77", .indicators = std::nullopt}, kSymbols)), "Serial:[3-77]");
}
