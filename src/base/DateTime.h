#pragma once

#include "base/StringBase.h"
#include "framework/Win32.h"

#include <cstdint>
#include <optional>

namespace dxs
{

/// A point in time with the bias, in minutes east of UTC, of the local time in which it is shown. It is held as a
/// file time or broken down, and converted on demand. A failed conversion raises IDS_ERR_INVALID_DATE_TIME.
class DateTime
{
public:
    /// Stands for GetLocalBias().
    static constexpr int kLocalBias = -999;

    /// Now, shown in local time or with the given bias.
    explicit DateTime(int bias = kLocalBias);
    /// `time` is UTC plus the bias.
    explicit DateTime(const SYSTEMTIME& time, int bias = kLocalBias);

    /// Read once, so a later change of daylight saving goes unnoticed.
    [[nodiscard]] static int GetLocalBias();
    /// The bias of a zone, given the result of GetTimeZoneInformation.
    [[nodiscard]] static int GetZoneBias(DWORD zoneState, const TIME_ZONE_INFORMATION& zone);

    /// The broken-down form, which includes the bias.
    const SYSTEMTIME& EnsureSystemTime() const;
    /// The file time in UTC.
    std::uint64_t EnsureFileTime() const;
    /// The file time including the bias.
    [[nodiscard]] std::uint64_t GetFileTime() const;

    /// "2008-03-07 14:05:09"
    [[nodiscard]] StringBase ToText() const;
    /// "08Mar07", or "08Mar07/14:05:09" with the time.
    [[nodiscard]] StringBase ToDisplayText(bool withTime) const;

    /// Seconds since the start of 1970, rounded towards zero.
    [[nodiscard]] static std::int64_t FileTimeToSeconds(std::int64_t fileTime);

private:
    std::uint64_t BiasTicks() const;

    int m_bias;
    // At least one of the two is set.
    mutable std::optional<std::uint64_t> m_fileTime;
    mutable std::optional<SYSTEMTIME> m_systemTime;
};

} // namespace dxs
