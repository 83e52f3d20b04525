#pragma once

// How long the kernel driver waits for a busy port, and how much it slows its accesses down.

#include "base/Parsing.h"
#include "base/settings/Profiling.h"
#include "keyaccess/Setting.h"

#include <cstdint>
#include <optional>

/// In milliseconds; none leaves the time to the driver.
using TimeDelay = std::optional<std::uint32_t>;

inline constexpr auto kDefaultTimeDelay = static_cast<std::uint32_t>(zks::setting::kAcquireWait.defaultNumber);
inline const CString kDefaultDelayFactor = std::to_string(zks::setting::kDelayFactor.defaultNumber);

/// Seconds as the user types them; a blank text is none. Raises dxs::Exception.
TimeDelay ParseAcquireWait(dxs::Parsing& scanner);
CString FormatAcquireWait(TimeDelay delay);

// These pass on the errors of the store.

/// Raises CUfxException for a stored text that is not a number of milliseconds up to an hour.
std::uint32_t ReadTimeDelay(const SettingsSection& settings);
void WriteTimeDelay(const SettingsSection& settings, TimeDelay delay);

/// The text as it is stored.
CString ReadDelayFactor(const SettingsSection& settings);
void WriteDelayFactor(const SettingsSection& settings, const CString& factor);
