#include "base/VersionBanner.h"

#include "resources/BaseIds.h"

#include <array>

namespace dxs
{
namespace
{

constexpr const char* kMaker = "DAXO-SYSTEMS AG";

constexpr std::array<std::uint32_t, 4> kStages{IDS_STAGE_CONCEPT, IDS_STAGE_ALPHA, IDS_STAGE_BETA, IDS_STAGE_GAMMA};
constexpr int kLevelsPerStage = 100;
constexpr int kLetters = 'z' - 'a' + 1;

constexpr int kCentury = 100;
constexpr int kThisCentury = 2000;
constexpr int kFirstYearOfLastCentury = 70;

StringBase LevelText(int level)
{
    // The hundreds pick the stage and the rest is the level within it: 250 gives kStages[2] and
    // level 50. Levels 0, 400 to 500 and above 526 add nothing.
    if (level > 0 && level < std::ssize(kStages) * kLevelsPerStage)
    {
        return Printf("%s (%s %d)", StringBase::FromId(kStages.at(static_cast<std::size_t>(level / kLevelsPerStage))),
                      StringBase::FromId(IDS_VERSION_LEVEL), level % kLevelsPerStage);
    }
    // 501 gives "a", 507 gives "g" and 526 gives "z".
    if (level > VersionBanner::kReleaseLevel && level <= VersionBanner::kReleaseLevel + kLetters)
        return Printf("%c", 'a' + level - VersionBanner::kReleaseLevel - 1);
    return {};
}

StringBase MonthText(int month)
{
    constexpr int kNameLength = 3;

    const StringBase names = StringBase::FromId(IDS_MONTH_NAMES);
    // The names stand in one text, three characters each without separators, so November is cut at
    // offset 30. If the text is missing or too short for the month, the number is shown instead.
    if (month < 1 || month > std::ssize(names) / kNameLength)
        return std::to_string(month);
    return names.substr(static_cast<std::size_t>(month - 1) * kNameLength, kNameLength);
}

int FullYear(int year)
{
    return year < kCentury ? year + kThisCentury : year;
}

int FullFirstYear(int year)
{
    // Only first years reach back: 85 becomes 1985, while 5 becomes 2005 and 1998 stays.
    return year >= kFirstYearOfLastCentury && year < kCentury ? FullYear(year) - kCentury : FullYear(year);
}

StringBase MakerLine(int firstYear, int year)
{
    const StringBase years =
        firstYear == year ? StringBase::FromId(IDS_COPYRIGHT_YEAR, std::to_string(year))
                          : StringBase::FromId(IDS_COPYRIGHT_YEARS, std::to_string(firstYear), std::to_string(year));
    return years + " " + kMaker;
}

} // namespace

// m_versionText must stay declared before m_versionLine, which is initialised from it.
VersionBanner::VersionBanner(std::uint32_t major, std::uint32_t minor, std::uint64_t /*build*/, int level, int year,
                             int month, int day, int firstYear)
    : m_versionText(FormatVersion(major, minor, level)), m_versionLine(m_versionText)
{
    if (month <= 0)
        return;

    m_versionLine.LoadFormat(IDS_VERSION_LINE, m_versionText, FormatDate(FullYear(year), month, day));
    // Both years are expanded before MakerLine compares them, so 5 and 2005 count as the same
    // year.
    m_makerLine = MakerLine(FullFirstYear(firstYear), FullYear(year));
}

StringBase VersionBanner::FormatVersion(std::uint32_t major, std::uint32_t minor, int level)
{
    return Printf("%u.%02u%s", major, minor, LevelText(level));
}

StringBase VersionBanner::FormatDate(int year, int month, int day)
{
    StringBase pattern;
    if (!pattern.LoadString(IDS_DATE_PATTERN))
        pattern = "%1-%2-%3";
    // The arguments keep the order year, month, day; the pattern arranges them, so "%2/%3/%1"
    // gives "Nov/04/2005".
    return StringBase::FromFormat(pattern, std::to_string(year), MonthText(month), Printf("%02d", day));
}

} // namespace dxs
