#include "ui/UfxTextGaugeWnd.h"

#include "SampleDialog.h"
#include "support/Pixels.h"

#include <array>

namespace
{

constexpr COLORREF kDone = RGB(0, 0, 128);
constexpr COLORREF kRemaining = RGB(0, 128, 0);

class UfxTextGaugeWnd : public SampleDialogTest
{
protected:
    using Colors = std::array<COLORREF, 3>;
    static constexpr std::array kElements{COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT, COLOR_INACTIVECAPTION};

    UfxTextGaugeWnd()
    {
        std::ranges::transform(kElements, m_systemColors.begin(), ::GetSysColor);
        SetColors({kDone, kDone, kRemaining});
    }

    ~UfxTextGaugeWnd() override { SetColors(m_systemColors); }

    static void SetColors(const Colors& colors) { ::SetSysColors(kElements.size(), kElements.data(), colors.data()); }

    test::Window window = user[IDC_SAMPLE_GAUGE];
    CUfxTextGaugeWnd& gauge = dynamic_cast<CUfxTextGaugeWnd&>(*CWnd::FromHandle(window.Handle()));

private:
    Colors m_systemColors{};
};

} // namespace

TEST_F(UfxTextGaugeWnd, FillsItsShareOfTheWidth)
{
    const RECT client = gauge.GetClientRect();
    const auto area = static_cast<std::size_t>(client.right * client.bottom);
    const std::tuple<int, int, std::size_t> cases[] = {
        {0, 4, 0}, {1, 4, area / 4}, {4, 4, area}, {9, 4, area}, {1'000'000'000, 2'000'000'000, area / 2}, {3, 0, 0},
    };
    for (const auto& [position, range, done] : cases)
    {
        gauge.SetPos(position, range, range == 0 ? "not drawn" : "");
        const test::Pixels pixels(window);
        EXPECT_EQ(pixels.Count(kDone), done) << position << " of " << range;
        EXPECT_EQ(pixels.Count(kRemaining), area - done) << position << " of " << range;
        EXPECT_EQ(pixels.At({0, 0}), done > 0 ? kDone : kRemaining);
    }
}

TEST_F(UfxTextGaugeWnd, CentresAReadableTextOnceItHasARange)
{
    gauge.SetPos(0, 0, "ignored");
    EXPECT_EQ(window.Text(), "");

    gauge.SetPos(1, 1, "");
    const test::Pixels blank(window);
    gauge.SetPos(1, 1, "HHHH");
    const RECT text = test::Pixels(window).Difference(blank);

    EXPECT_EQ(window.Text(), "HHHH");
    ASSERT_FALSE(::IsRectEmpty(&text)) << "the text has the colour of its background";
    const LONG halfALetter = (text.right - text.left) / 8 + 1;
    EXPECT_NEAR((text.left + text.right) / 2, gauge.GetClientRect().right / 2, halfALetter);
}
