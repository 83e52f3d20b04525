#include "support/Pixels.h"

#include "framework/DC.h"
#include "support/Driver.h"

#include <algorithm>

namespace test
{

Pixels::Pixels(const Window& window)
{
    Settle();
    const RECT client = window.Handle().GetClientRect();
    const CClientDC screen(window.Handle());
    const UniqueBitmap copy(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    const CMemoryDC dc(screen, copy.Get());
    ::BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);

    m_width = client.right;
    for (int y = 0; y < client.bottom; ++y)
    {
        for (int x = 0; x < client.right; ++x)
            m_colors.push_back(::GetPixel(dc, x, y));
    }
}

COLORREF Pixels::At(POINT point) const
{
    return m_colors.at(static_cast<std::size_t>(point.y * m_width + point.x));
}

std::size_t Pixels::Count(COLORREF color) const
{
    return static_cast<std::size_t>(std::ranges::count(m_colors, color));
}

RECT Pixels::Difference(const Pixels& other) const
{
    RECT bounds{};
    for (LONG index = 0; index < std::ssize(m_colors); ++index)
    {
        const POINT point{index % m_width, index / m_width};
        const RECT pixel{point.x, point.y, point.x + 1, point.y + 1};
        if (At(point) != other.At(point))
            ::UnionRect(&bounds, &bounds, &pixel);
    }
    return bounds;
}

} // namespace test
