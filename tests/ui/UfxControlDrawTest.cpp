#include "ui/UfxControlDraw.h"

#include "SampleDialog.h"
#include "framework/Exception.h"
#include "resources/UiIds.h"
#include "support/Pixels.h"

namespace
{

// The picture of an empty check box: white inside a frame of one pixel.
constexpr LONG kSide = 11;
constexpr LONG kFrameLength = 4 * (kSide - 1);

class UfxControlDraw : public SampleDialogTest
{
protected:
    UfxControlDraw() { picture->SubclassDlgItem(IDC_SAMPLE_PICTURE, dialog); }

    test::Window window = user[IDC_SAMPLE_PICTURE];
    std::unique_ptr<CUfxControlDraw> picture = std::make_unique<CUfxControlDraw>();
};

bool Exists(HBITMAP bitmap)
{
    return GetBitmapSize(bitmap).cx != 0;
}

} // namespace

TEST_F(UfxControlDraw, AlignsItsBitmap)
{
    const test::Pixels blank(window);
    const RECT client = picture->GetClientRect();
    const SIZE room{client.right - kSide, client.bottom - kSide};
    const std::pair<DrawStyle, POINT> cases[] = {
        {DrawStyle::TopLeft, {0, 0}},
        {DrawStyle::Centered, {room.cx / 2, room.cy / 2}},
        {DrawStyle::Right | DrawStyle::VCenter, {room.cx, room.cy / 2}},
        {DrawStyle::Bottom, {0, room.cy}},
    };

    picture->SetBitmap(IDB_UNCHECKED);
    for (const auto& [style, corner] : cases)
    {
        picture->SetStyle(style);
        EXPECT_THAT(test::Pixels(window).Difference(blank),
                    testing::FieldsAre(corner.x, corner.y, corner.x + kSide, corner.y + kSide));
    }
}

TEST_F(UfxControlDraw, LetsTheParentsBackgroundThroughTheCornersColour)
{
    class GreenParent : public CWnd
    {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message != WM_CTLCOLORSTATIC)
                return CWnd::WindowProc(message, wParam, lParam);
            return reinterpret_cast<LRESULT>(m_brush.Get());
        }

        UniqueBrush m_brush{::CreateSolidBrush(RGB(0, 255, 0))};
    } parent;
    parent.SubclassDlgItem(IDC_SAMPLE_SLOT, dialog);
    ::SetParent(*picture, parent);
    ::SetWindowPos(*picture, nullptr, 0, 0, kSide, kSide, SWP_NOZORDER);

    picture->SetBitmap(IDB_UNCHECKED);
    EXPECT_EQ(test::Pixels(window).Count(RGB(0, 255, 0)), 0U);
    picture->SetStyle(DrawStyle::Transparent);
    EXPECT_EQ(test::Pixels(window).Count(RGB(0, 255, 0)), kFrameLength);
}

TEST_F(UfxControlDraw, ShrinksAroundItsBitmap)
{
    const RECT before = picture->GetWindowRect();
    picture->SetStyle(DrawStyle::HCenter | DrawStyle::Bottom);
    picture->SetBitmap(IDB_UNCHECKED);
    picture->SizeToBitmap();

    const LONG left = (before.left + before.right) / 2 - 7;
    EXPECT_THAT(picture->GetWindowRect(), testing::FieldsAre(left, before.bottom - 13, left + 13, before.bottom));
}

TEST_F(UfxControlDraw, KeepsOnlyTheBitmapThatItShows)
{
    picture->SetBitmap(IDB_UNCHECKED);
    const HBITMAP first = picture->GetBitmap();
    picture->SetBitmap(IDB_CHECKED);
    const HBITMAP second = picture->GetBitmap();
    EXPECT_FALSE(Exists(first));

    EXPECT_THROW(picture->SetBitmap(1), CResourceException);
    EXPECT_TRUE(Exists(second));

    picture.reset();
    EXPECT_FALSE(Exists(second));
    EXPECT_EQ(window.Handle().SendMessage(STM_GETIMAGE, IMAGE_BITMAP), 0);
}
