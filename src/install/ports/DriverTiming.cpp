#include "install/ports/DriverTiming.h"

#include "base/SystemInfo.h"
#include "keyaccess/Setting.h"
#include "ui/UfxParse.h"

namespace
{

constexpr std::uint32_t kMillisecondsPerSecond = 1000;
constexpr unsigned kDecimals = 3;
constexpr auto kLongestTimeDelay = static_cast<std::uint32_t>(zks::setting::kAcquireWait.maximum);

// Both texts are decimal numbers, so that a value which the driver keeps as a number stays one.
void WriteOrDelete(const SettingsSection& settings, const zks::Setting& value, const CString& text, bool isDefault)
{
    if (!isDefault)
        zks::WriteText(settings, value, text);
    else if (settings->HasValue(value.name))
        settings->DeleteValue(value.name);
}

} // namespace

TimeDelay ParseAcquireWait(dxs::Parsing& scanner)
{
    if (scanner.AtEnd(dxs::ScanFlags::SkipBlanks))
        return std::nullopt;

    const std::uint32_t delay = scanner.ScanFixedPoint(dxs::ScanFlags::SkipBlanks, kLongestTimeDelay, kDecimals);
    scanner.ExpectEndOfLine();
    return delay;
}

CString FormatAcquireWait(TimeDelay delay)
{
    if (!delay)
        return {};
    return Printf("%u%c%03u", *delay / kMillisecondsPerSecond, dxs::SystemInfo::GetNumberFormat().decimalSeparator,
                  *delay % kMillisecondsPerSecond);
}

std::uint32_t ReadTimeDelay(const SettingsSection& settings)
{
    if (!settings->HasValue(zks::setting::kAcquireWait.name))
        return kDefaultTimeDelay;

    CUfxParse scanner(settings->ReadString(zks::setting::kAcquireWait.name));
    const std::uint32_t delay = scanner.ParseNumber(UfxNumber::SkipBlanks, kLongestTimeDelay);
    scanner.ExpectEnd();
    return delay;
}

void WriteTimeDelay(const SettingsSection& settings, TimeDelay delay)
{
    WriteOrDelete(settings, zks::setting::kAcquireWait, std::to_string(delay.value_or(0)), delay.value_or(0) == 0);
}

CString ReadDelayFactor(const SettingsSection& settings)
{
    if (settings->HasSection() && settings->HasValue(zks::setting::kDelayFactor.name))
        return settings->ReadString(zks::setting::kDelayFactor.name);
    return kDefaultDelayFactor;
}

void WriteDelayFactor(const SettingsSection& settings, const CString& factor)
{
    WriteOrDelete(settings, zks::setting::kDelayFactor, factor, factor == kDefaultDelayFactor);
}
