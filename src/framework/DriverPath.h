#pragma once

// Windows takes a driver's path relative to the Windows folder. Wine starts such a driver only when the path begins
// with "\SystemRoot\", so there, and only there, these two add and remove that beginning.

#include "framework/Text.h"

/// The path to store in a driver's service configuration.
CString ToStoredDriverPath(const CString& path);

/// The reverse, for a path read from the configuration.
CString FromStoredDriverPath(const CString& storedPath);
