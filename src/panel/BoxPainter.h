#pragma once

#include "framework/DC.h"
#include "framework/WindowRef.h"
#include "panel/BoxFace.h"

/// Where things lie in a box view, in pixels of its client area. Everything follows from the size of the font.
struct BoxMetrics
{
    BoxMetrics(SIZE client, int digitWidth, int lineHeight);

    int X(int column) const { return face.left + column * digitWidth; }
    int LineTop(int line) const { return face.top + lineHeight / 2 + line * lineHeight; }
    int FooterTop() const;
    int CellHeight() const;

    /// The mark around a line's number.
    RECT FocusMark(int line) const;

    /// The entry line under a point, if any.
    std::optional<int> LineAt(POINT point) const;

    int digitWidth;
    int lineHeight;
    RECT client;
    RECT outline;
    RECT face;
};

/// Draws boxes in one font. It owns the drawing objects, which all views can share.
class BoxPainter
{
public:
    explicit BoxPainter(HFONT dialogFont);

    BoxMetrics Measure(SIZE client) const { return {client, m_digitWidth, m_lineHeight}; }

    /// Covers the whole client area.
    void Paint(CDC& dc, const BoxMetrics& metrics, const BoxSnapshot& box, bool hideCodes) const;

private:
    /// The background, the box's shadow and body, and its sunken face.
    void DrawBackground(CDC& dc, const BoxMetrics& metrics) const;
    void DrawLine(CDC& dc, const BoxMetrics& metrics, const FaceLine& line, int top) const;
    void DrawField(CDC& dc, const BoxMetrics& metrics, const FaceField& field, int top) const;

    UniqueBitmap m_pattern;
    UniqueBrush m_bodyBrush;
    UniqueFont m_textFont;
    UniqueFont m_symbolFont; ///< Empty on a system without it.
    int m_digitWidth = 0;
    int m_lineHeight = 0;
};
