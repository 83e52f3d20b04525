#pragma once

#include "framework/Win32.h"

/// The floor: the windows of the applet's normal view, its API calls, progress texts and tree insertions, in plain
/// Win32 and without any check. The sheet takes its templates from the loaded applet; in place of the box view, which
/// the applet makes only for its own sheet, a view of its own paints an empty box as the applet's painter does. It
/// rescans on ID_FIND_SERVERS and runs until it is cancelled; it does not open if the Contents page has no box view.
void RunPlainSheet(HMODULE applet, const char* title);
