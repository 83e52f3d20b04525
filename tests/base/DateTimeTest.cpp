#include "base/DateTime.h"

#include "framework/SystemPaths.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

#include <bit>
#include <ctime>

using dxs::DateTime;

namespace
{

constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kStartOf1970 = 116'444'736'000'000'000;

std::int64_t Seconds(std::uint64_t fileTime)
{
    return DateTime::FileTimeToSeconds(static_cast<std::int64_t>(fileTime));
}

} // namespace

TEST(DateTime, TheBiasSeparatesTheShownTimeFromUtc)
{
    constexpr std::int64_t kShown = 1'204'898'709;
    for (const int bias : {60, -330})
    {
        const DateTime time({2008, 3, 0, 7, 14, 5, 9, 0}, bias);
        EXPECT_EQ(Seconds(time.GetFileTime()), kShown);
        EXPECT_EQ(Seconds(time.EnsureFileTime()), kShown - bias * 60);
    }
}

TEST(DateTime, NowIsShownInLocalTime)
{
    const DateTime now;
    EXPECT_LE(std::abs(Seconds(now.EnsureFileTime()) - std::time(nullptr)), 5);
    EXPECT_EQ(Seconds(DateTime(now.EnsureSystemTime()).EnsureFileTime()), Seconds(now.EnsureFileTime()));

    for (const int bias : {90, -330})
    {
        const DateTime shifted(bias);
        const DateTime shown(shifted.EnsureSystemTime(), 0);
        EXPECT_NEAR(Seconds(shown.EnsureFileTime()) - std::time(nullptr), bias * 60, 5);
        EXPECT_EQ(Seconds(shifted.GetFileTime()), Seconds(shown.EnsureFileTime()));
    }
}

TEST(DateTime, TheLocalBiasIsTheSystemsOwn)
{
    // The system's own shift from UTC to local time. The suite also runs in a zone east of UTC, where a bias of the
    // wrong sign shows.
    constexpr std::uint64_t kMinute = 60 * kSecond;
    const std::uint64_t utc = DateTime().EnsureFileTime();
    const auto utcTime = std::bit_cast<FILETIME>(utc);
    FILETIME local{};
    ASSERT_TRUE(::FileTimeToLocalFileTime(&utcTime, &local));
    const auto shift = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(local) - utc) / std::int64_t{kMinute};
    EXPECT_EQ(DateTime::GetLocalBias(), shift);
    if (EnvironmentVariable("TZ") == "Asia/Kolkata")
    {
        EXPECT_EQ(DateTime::GetLocalBias(), 330);
    }

    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    EXPECT_NEAR(Seconds(DateTime().GetFileTime()), Seconds(DateTime(now, 0).EnsureFileTime()), 5);
}

TEST(DateTime, TheZoneBiasCountsDaylightSavingButNoStandardBias)
{
    const TIME_ZONE_INFORMATION zone{.Bias = -60, .StandardBias = -7, .DaylightBias = -30};
    EXPECT_EQ(DateTime::GetZoneBias(TIME_ZONE_ID_UNKNOWN, zone), 60);
    EXPECT_EQ(DateTime::GetZoneBias(TIME_ZONE_ID_STANDARD, zone), 60);
    EXPECT_EQ(DateTime::GetZoneBias(TIME_ZONE_ID_DAYLIGHT, zone), 90);
    EXPECT_EQ(DateTime::GetZoneBias(TIME_ZONE_ID_INVALID, zone), 0);
}

TEST(DateTime, PadsItsTexts)
{
    const DateTime time({2008, 12, 0, 5, 8, 0, 9, 0});
    EXPECT_EQ(time.ToText(), "2008-12-05 08:00:09");
    EXPECT_EQ(time.ToDisplayText(true), "08Dec05/08:00:09");
    EXPECT_EQ(time.ToDisplayText(false), "08Dec05");
    EXPECT_EQ(DateTime({999, 1, 0, 1}).ToText(), "0999-01-01 00:00:00");
}

TEST(DateTime, AnImpossibleDateCanBeShownButNotConverted)
{
    const DateTime time({2008, 13, 0, 7});
    EXPECT_EQ(time.ToDisplayText(false), "08???07");
    EXPECT_THAT([&] { time.EnsureFileTime(); }, test::Raises(IDS_ERR_INVALID_DATE_TIME, "2008-13-07 00:00:00"));
}

TEST(DateTime, SecondsAreRoundedTowardsZero)
{
    EXPECT_EQ(DateTime::FileTimeToSeconds(kStartOf1970 + 2 * kSecond - 1), 1);
    EXPECT_EQ(DateTime::FileTimeToSeconds(kStartOf1970 - 1), 0);
    EXPECT_EQ(DateTime::FileTimeToSeconds(kStartOf1970 - kSecond), -1);
}
