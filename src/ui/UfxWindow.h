#pragma once

#include "framework/DC.h"
#include "framework/WindowRef.h"
#include "ui/UfxOsVersion.h"

#include <optional>

/// In place of a control's id: the tab stop after, or before, the control that is being disabled.
inline constexpr int kNextControl = -1;
inline constexpr int kPreviousControl = -2;

/// Enables or disables a control without stranding the keyboard: if it has the focus, that moves on to `nextId`, or
/// back to the previous tab stop when that control cannot take it.
void EnableDlgItem(WindowRef dialog, UINT id, bool enable, int nextId = kNextControl);

/// The screen less the task bar.
RECT UfxGetWorkArea(CUfxOsVersion os = {});

/// The display's width and height as percentages of the work area's, as they were at the first call.
std::optional<SIZE> UfxGetScreenScale();

/// A device context that is borrowed for some drawing.
class CUfxDC : public CDC
{
public:
    using CDC::CDC;
};
