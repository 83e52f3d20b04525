#pragma once

#include "support/Window.h"

#include <vector>

namespace test
{

/// The client area of a window as it is on the screen once all painting has been done.
class Pixels
{
public:
    explicit Pixels(const Window& window);

    COLORREF At(POINT point) const;

    /// How many pixels have this colour.
    std::size_t Count(COLORREF color) const;

    /// The smallest rectangle around all pixels that differ in another picture of the same window.
    RECT Difference(const Pixels& other) const;

    bool operator==(const Pixels& other) const = default;

private:
    LONG m_width = 0;
    std::vector<COLORREF> m_colors;
};

} // namespace test
