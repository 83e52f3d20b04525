#pragma once

#include "framework/Controls.h"
#include "framework/Flags.h"

#include <optional>

/// Where and how CUfxControlDraw draws its bitmap: at most one horizontal and one vertical choice.
enum class DrawStyle : DWORD
{
    TopLeft = 0,
    HCenter = 0x01,
    Right = 0x02,
    VCenter = 0x04,
    Bottom = 0x08,
    Transparent = 0x10, ///< The colour of the top-left pixel lets the background through.
    Centered = HCenter | VCenter,
};
DECLARE_FLAGS(DrawStyle);

/// Draws the bitmap of a static control, aligned in its rectangle, on the parent's background.
///
/// The control needs SS_BITMAP, and SS_CENTERIMAGE too unless the system is to shrink it to each new bitmap.
class CUfxControlDraw : public CStatic
{
public:
    explicit CUfxControlDraw(DrawStyle style = DrawStyle::TopLeft) : m_style(style) {}
    ~CUfxControlDraw() override;

    void SetStyle(DrawStyle style);

    /// Shows a bitmap resource, which the object keeps until the next one or the end of the control. Raises
    /// CResourceException if there is none with that id.
    void SetBitmap(UINT id);

    /// Makes the control two pixels wider and higher than its bitmap, aligned in its old rectangle by the style.
    void SizeToBitmap();

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(CDC& dc) override;
    void PostNcDestroy() override;

private:
    DrawStyle m_style;
    UniqueBitmap m_bitmap;
};

/// Copies a whole bitmap to `point`.
void UfxBlitBitmap(HDC dc, HBITMAP bitmap, POINT point);

/// The same, but for the pixels of one colour: `transparent`, or else that of the bitmap's top-left pixel.
void UfxDrawTransparentBitmap(HDC dc, HBITMAP bitmap, POINT point, std::optional<COLORREF> transparent = {});
