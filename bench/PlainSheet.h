#pragma once

#include "framework/Win32.h"

/// The floor: the windows of the applet's normal view, its API calls, progress texts and tree insertions, in plain
/// Win32 and without any check. The sheet takes its templates and its box view's window class from the loaded applet,
/// rescans on ID_FIND_SERVERS, and runs until it is cancelled.
void RunPlainSheet(HMODULE applet, const char* title);
