#include "base/DateTime.h"

#include "base/Exception.h"
#include "resources/ErrorIds.h"

#include <array>
#include <bit>

namespace dxs
{
namespace
{

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kStartOf1970 = 116'444'736'000'000'000;
constexpr int kYearsPerCentury = 100;

// Not from the string table: the display text is the same in every language.
const char* MonthAbbreviation(WORD month)
{
    constexpr std::array kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= kMonths.size() ? kMonths.at(month - 1) : "???";
}

StringBase TimeOfDay(const SYSTEMTIME& time)
{
    return Printf("%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
}

} // namespace

DateTime::DateTime(int bias) : m_bias(bias == kLocalBias ? GetLocalBias() : bias)
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    m_fileTime = std::bit_cast<std::uint64_t>(now);
}

DateTime::DateTime(const SYSTEMTIME& time, int bias)
    : m_bias(bias == kLocalBias ? GetLocalBias() : bias), m_systemTime(time)
{
}

int DateTime::GetLocalBias()
{
    static const int bias = [] {
        TIME_ZONE_INFORMATION zone{};
        const DWORD state = ::GetTimeZoneInformation(&zone);
        return GetZoneBias(state, zone);
    }();
    return bias;
}

int DateTime::GetZoneBias(DWORD zoneState, const TIME_ZONE_INFORMATION& zone)
{
    switch (zoneState)
    {
    case TIME_ZONE_ID_UNKNOWN:
    case TIME_ZONE_ID_STANDARD:
        return -zone.Bias;
    case TIME_ZONE_ID_DAYLIGHT:
        return -(zone.Bias + zone.DaylightBias);
    default:
        return 0;
    }
}

const SYSTEMTIME& DateTime::EnsureSystemTime() const
{
    if (!m_systemTime)
    {
        if (!m_fileTime)
            throw Exception(IDS_ERR_INVALID_DATE_TIME, "not set");
        const auto biased = std::bit_cast<FILETIME>(*m_fileTime + BiasTicks());
        SYSTEMTIME time{};
        if (!::FileTimeToSystemTime(&biased, &time))
            throw Exception(IDS_ERR_INVALID_DATE_TIME, "conversion fail");
        m_systemTime = time;
    }
    return *m_systemTime;
}

std::uint64_t DateTime::EnsureFileTime() const
{
    if (!m_fileTime)
    {
        FILETIME biased{};
        if (!::SystemTimeToFileTime(&EnsureSystemTime(), &biased))
            throw Exception(IDS_ERR_INVALID_DATE_TIME, ToText());
        m_fileTime = std::bit_cast<std::uint64_t>(biased) - BiasTicks();
    }
    return *m_fileTime;
}

std::uint64_t DateTime::GetFileTime() const
{
    return EnsureFileTime() + BiasTicks();
}

StringBase DateTime::ToText() const
{
    const SYSTEMTIME& time = EnsureSystemTime();
    return Printf("%04u-%02u-%02u %s", time.wYear, time.wMonth, time.wDay, TimeOfDay(time));
}

StringBase DateTime::ToDisplayText(bool withTime) const
{
    const SYSTEMTIME& time = EnsureSystemTime();
    StringBase text = Printf("%02u%s%02u", time.wYear % kYearsPerCentury, MonthAbbreviation(time.wMonth), time.wDay);
    if (withTime)
        text += "/" + TimeOfDay(time);
    return text;
}

std::int64_t DateTime::FileTimeToSeconds(std::int64_t fileTime)
{
    // Unsigned, so that a nonsensical time from a file wraps around instead of overflowing.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(fileTime) - kStartOf1970) / kTicksPerSecond;
}

std::uint64_t DateTime::BiasTicks() const
{
    return static_cast<std::uint64_t>(m_bias * kTicksPerMinute);
}

} // namespace dxs
