#include "ui/UfxControlDraw.h"

#include "framework/Resources.h"

namespace
{

LONG AlignedStart(LONG start, LONG end, LONG length, bool centered, bool atEnd)
{
    if (centered)
        return start + (end - start - length) / 2;
    return atEnd ? end - length : start;
}

POINT Align(SIZE size, const RECT& area, DrawStyle style)
{
    return {
        AlignedStart(area.left, area.right, size.cx, HasAny(style, DrawStyle::HCenter),
                     HasAny(style, DrawStyle::Right)),
        AlignedStart(area.top, area.bottom, size.cy, HasAny(style, DrawStyle::VCenter),
                     HasAny(style, DrawStyle::Bottom)),
    };
}

SIZE LogicalSize(HDC dc, HBITMAP bitmap)
{
    const SIZE pixels = GetBitmapSize(bitmap);
    POINT corners[] = {{0, 0}, {pixels.cx, pixels.cy}};
    ::DPtoLP(dc, corners, std::size(corners));
    return {corners[1].x - corners[0].x, corners[1].y - corners[0].y};
}

} // namespace

CUfxControlDraw::~CUfxControlDraw()
{
    // The control may outlive the object, and with it the bitmap.
    if (m_bitmap && GetBitmap() == m_bitmap.Get())
        CStatic::SetBitmap(nullptr);
}

void CUfxControlDraw::SetStyle(DrawStyle style)
{
    m_style = style;
    Invalidate();
}

void CUfxControlDraw::SetBitmap(UINT id)
{
    UniqueBitmap bitmap = AfxLoadBitmap(id);
    CStatic::SetBitmap(bitmap.Get());
    m_bitmap = std::move(bitmap);
    Invalidate();
}

void CUfxControlDraw::SizeToBitmap()
{
    constexpr LONG kMargin = 2;
    const SIZE bitmap = GetBitmapSize(GetBitmap());
    const SIZE size{bitmap.cx + kMargin, bitmap.cy + kMargin};
    const POINT corner = Align(size, GetParent().ScreenToClient(GetWindowRect()), m_style);
    ::SetWindowPos(*this, nullptr, corner.x, corner.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUfxControlDraw::OnPaint()
{
    const CPaintDC dc(*this);
    const HBITMAP bitmap = GetBitmap();
    if (!bitmap)
        return;

    const POINT corner = Align(GetBitmapSize(bitmap), GetClientRect(), m_style);
    if (HasAny(m_style, DrawStyle::Transparent))
        UfxDrawTransparentBitmap(dc, bitmap, corner);
    else
        UfxBlitBitmap(dc, bitmap, corner);
}

bool CUfxControlDraw::OnEraseBkgnd(CDC& dc)
{
    // Under a visual style a page is not button-coloured; the brush for its labels is its true background.
    const auto brush = reinterpret_cast<HBRUSH>(GetParent().SendMessage(WM_CTLCOLORSTATIC, HDC{dc}, GetSafeHwnd()));
    const RECT client = GetClientRect();
    ::FillRect(dc, &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

void CUfxControlDraw::PostNcDestroy()
{
    m_bitmap.Reset();
}

void UfxBlitBitmap(HDC dc, HBITMAP bitmap, POINT point)
{
    const SIZE pixels = GetBitmapSize(bitmap);
    const SIZE size = LogicalSize(dc, bitmap);
    ::StretchBlt(dc, point.x, point.y, size.cx, size.cy, CMemoryDC(dc, bitmap), 0, 0, pixels.cx, pixels.cy, SRCCOPY);
}

void UfxDrawTransparentBitmap(HDC dc, HBITMAP bitmap, POINT point, std::optional<COLORREF> transparent)
{
    const CMemoryDC source(dc, bitmap);
    const SIZE pixels = GetBitmapSize(bitmap);
    const SIZE size = LogicalSize(dc, bitmap);
    ::GdiTransparentBlt(dc, point.x, point.y, size.cx, size.cy, source, 0, 0, pixels.cx, pixels.cy,
                        transparent.value_or(::GetPixel(source, 0, 0)));
}
