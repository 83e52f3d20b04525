#pragma once

// The texts that other programs of the product keep for the machine, each program in the key
// "Software\DAXO-SYSTEMS\DAXO-KEY\<sub key>\CurrentVersion". Slashes and backslashes around the names do not count.

#include "panel/ExportError.h"

#include <span>

/// Fills `buffer` with a terminated text, or with the bare bytes of a value of another type.
[[nodiscard]] ExportError ReadProductRegistryString(const char* subKey, const char* valueName, std::span<char> buffer);

[[nodiscard]] ExportError WriteProductRegistryValue(const char* subKey, const char* valueName, const char* value);
