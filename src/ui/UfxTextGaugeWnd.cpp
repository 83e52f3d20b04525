#include "ui/UfxTextGaugeWnd.h"

#include "framework/WindowClass.h"

#include <algorithm>
#include <cstdint>

namespace
{

constexpr std::size_t kMaxTextLength = 49;

struct Colors
{
    COLORREF background;
    COLORREF text;
};

Colors DoneColors(const CDC& dc)
{
    const COLORREF background = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF text = ::GetSysColor(COLOR_CAPTIONTEXT);
    return {background, text == background ? ::GetNearestColor(dc, InvertColor(background)) : text};
}

Colors RemainingColors()
{
    return {::GetSysColor(COLOR_INACTIVECAPTION), ::GetSysColor(COLOR_INACTIVECAPTIONTEXT)};
}

void DrawPart(CDC& dc, const RECT& part, Colors colors, POINT origin, const CString& text)
{
    ::SetBkColor(dc, colors.background);
    ::SetTextColor(dc, colors.text);
    ::ExtTextOutA(dc, origin.x, origin.y, ETO_OPAQUE | ETO_CLIPPED, &part, text.data(), static_cast<UINT>(text.size()),
                  nullptr);
}

} // namespace

void CUfxTextGaugeWnd::SetPos(int position, int range, const CString& text)
{
    if (range == 0 && m_range == 0)
        return;
    m_position = position;
    m_range = range;
    SetWindowText(text);
    Invalidate();
    UpdateWindow();
}

void CUfxTextGaugeWnd::OnPaint()
{
    CPaintDC dc(*this);
    if (const HFONT font = GetParent().GetFont())
        dc.SelectObject(font);

    const RECT client = GetClientRect();
    CString text;
    LONG split = 0;
    if (m_range > 0)
    {
        text = GetWindowText().substr(0, kMaxTextLength);
        split = static_cast<LONG>(std::int64_t{client.right} * std::clamp(m_position, 0, m_range) / m_range);
    }

    const SIZE size = dc.GetTextExtent(text);
    const POINT origin{(client.right - size.cx) / 2, (client.bottom - size.cy) / 2};
    DrawPart(dc, {0, 0, split, client.bottom}, DoneColors(dc), origin, text);
    DrawPart(dc, {split, 0, client.right, client.bottom}, RemainingColors(), origin, text);
}

bool RegisterTextGaugeClass()
{
    return WindowClass::Register<CUfxTextGaugeWnd>("TextGauge", CS_GLOBALCLASS);
}
