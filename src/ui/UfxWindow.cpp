#include "ui/UfxWindow.h"

namespace
{

constexpr int kPercent = 100;

void PassFocusOn(WindowRef dialog, int nextId)
{
    const WindowRef next = nextId < 0 ? WindowRef() : dialog.GetDlgItem(nextId);
    if (next.IsWindowVisible() && next.IsWindowEnabled())
        dialog.PostMessage(WM_NEXTDLGCTL, next.GetSafeHwnd(), TRUE);
    else
        dialog.PostMessage(WM_NEXTDLGCTL, nextId != kNextControl, FALSE);
}

std::optional<SIZE> MeasureScreenScale()
{
    const UniqueHandle<HDC, ::DeleteDC> display(::CreateICA("Display", nullptr, nullptr, nullptr));
    if (!display)
        return std::nullopt;

    const RECT workArea = UfxGetWorkArea();
    return SIZE{::MulDiv(::GetDeviceCaps(display.Get(), HORZRES), kPercent, workArea.right - workArea.left),
                ::MulDiv(::GetDeviceCaps(display.Get(), VERTRES), kPercent, workArea.bottom - workArea.top)};
}

} // namespace

void EnableDlgItem(WindowRef dialog, UINT id, bool enable, int nextId)
{
    const WindowRef control = dialog.GetDlgItem(id);
    if (control.IsWindowEnabled() == enable)
        return;

    if (!enable && control.HasFocus())
        PassFocusOn(dialog, nextId);
    control.EnableWindow(enable);
}

RECT UfxGetWorkArea(CUfxOsVersion os)
{
    RECT area = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (os.version >= CUfxOsVersion::kWindows4)
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

std::optional<SIZE> UfxGetScreenScale()
{
    static std::optional<SIZE> scale;
    if (!scale)
        scale = MeasureScreenScale();
    return scale;
}
