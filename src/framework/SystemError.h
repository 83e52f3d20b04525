#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"

#include <optional>

/// The system's text for an error, in the user's language and with its closing line break. None when it has no such
/// text; the thread's last error then says why.
std::optional<CString> SystemErrorText(DWORD code);
