#include "ui/UfxWindow.h"

namespace
{

constexpr int kPercent = 100;

// At once rather than by a posted message: a disabled control has lost the focus, and "next" its starting point.
void PassFocusOn(WindowRef dialog, WindowRef control, int nextId)
{
    WindowRef next = nextId < 0 ? WindowRef() : dialog.GetDlgItem(nextId);
    if (!next.IsWindowVisible() || !next.IsWindowEnabled())
        next = WindowRef(::GetNextDlgTabItem(dialog, control, nextId != kNextControl));
    dialog.SendMessage(WM_NEXTDLGCTL, next.GetSafeHwnd(), TRUE);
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

    if (!enable && (control.HasFocus() || ::IsChild(control, ::GetFocus())))
        PassFocusOn(dialog, control, nextId);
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
