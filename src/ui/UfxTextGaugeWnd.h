#pragma once

#include "framework/Wnd.h"

/// A progress bar in the caption colours, with a text centred across it. Dialog templates name it as "TextGauge"; a
/// window's object is found with CWnd::FromHandle.
class CUfxTextGaugeWnd : public CWnd
{
public:
    /// Shows `position` of `range` at once. A range of 0 empties the gauge, and does nothing if it is empty already.
    void SetPos(int position, int range, const CString& text);

protected:
    void OnPaint() override;

private:
    int m_position = 0;
    int m_range = 0;
};

/// Makes the window class known; true also if it is already.
[[nodiscard]] bool RegisterTextGaugeClass();
