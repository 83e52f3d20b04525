#include "framework/WindowRef.h"

#include <algorithm>

namespace
{

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

DWORD GetBits(HWND window, int field)
{
    return static_cast<DWORD>(::GetWindowLongA(window, field));
}

void ModifyBits(HWND window, int field, DWORD remove, DWORD add)
{
    const DWORD before = GetBits(window, field);
    const DWORD after = (before & ~remove) | add;
    if (after == before)
        return;
    ::SetWindowLongA(window, field, static_cast<LONG>(after));
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// Where a span of `size` starts that is centred between `from` and `to` but stays between `low` and `high`.
LONG CenterSpan(LONG size, LONG from, LONG to, LONG low, LONG high)
{
    return std::max(low, std::min((from + to - size) / 2, high - size));
}

} // namespace

CString WindowRef::GetWindowText() const
{
    // The length is only an upper bound.
    const int room = ::GetWindowTextLengthA(m_handle) + 1;
    CString text(static_cast<std::size_t>(room), '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(m_handle, text.data(), room)));
    return text;
}

void WindowRef::SetWindowText(const CString& text) const
{
    ::SetWindowTextA(m_handle, text.c_str());
}

bool WindowRef::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_handle);
}

void WindowRef::EnableWindow(bool enable) const
{
    ::EnableWindow(m_handle, enable);
}

bool WindowRef::IsWindowVisible() const
{
    return ::IsWindowVisible(m_handle);
}

void WindowRef::ShowWindow(int command) const
{
    ::ShowWindow(m_handle, command);
}

bool WindowRef::HasFocus() const
{
    return m_handle && ::GetFocus() == m_handle;
}

void WindowRef::SetFocus() const
{
    if (m_handle)
        ::SetFocus(m_handle);
}

DWORD WindowRef::GetStyle() const
{
    return GetBits(m_handle, GWL_STYLE);
}

void WindowRef::ModifyStyle(DWORD remove, DWORD add) const
{
    ModifyBits(m_handle, GWL_STYLE, remove, add);
}

void WindowRef::ModifyStyleEx(DWORD remove, DWORD add) const
{
    ModifyBits(m_handle, GWL_EXSTYLE, remove, add);
}

HFONT WindowRef::GetFont() const
{
    return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

RECT WindowRef::GetClientRect() const
{
    RECT rect{};
    ::GetClientRect(m_handle, &rect);
    return rect;
}

RECT WindowRef::GetWindowRect() const
{
    RECT rect{};
    ::GetWindowRect(m_handle, &rect);
    return rect;
}

POINT WindowRef::ScreenToClient(POINT point) const
{
    ::ScreenToClient(m_handle, &point);
    return point;
}

RECT WindowRef::ScreenToClient(RECT rect) const
{
    const POINT topLeft = ScreenToClient(POINT{rect.left, rect.top});
    ::OffsetRect(&rect, topLeft.x - rect.left, topLeft.y - rect.top);
    return rect;
}

POINT WindowRef::ClientToScreen(POINT point) const
{
    ::ClientToScreen(m_handle, &point);
    return point;
}

void WindowRef::PlaceAfter(HWND previous) const
{
    ::SetWindowPos(m_handle, previous, 0, 0, 0, 0, kKeepPlace);
}

void WindowRef::CenterWindow() const
{
    const WindowRef owner = GetWindow(GW_OWNER);
    const bool onOwner = owner.IsWindowVisible() && !::IsIconic(owner);

    MONITORINFO monitor{.cbSize = sizeof(monitor)};
    ::GetMonitorInfoA(::MonitorFromWindow(onOwner ? owner : *this, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const RECT area = onOwner ? owner.GetWindowRect() : work;

    const RECT rect = GetWindowRect();
    ::SetWindowPos(m_handle, nullptr, CenterSpan(rect.right - rect.left, area.left, area.right, work.left, work.right),
                   CenterSpan(rect.bottom - rect.top, area.top, area.bottom, work.top, work.bottom), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowRef::Invalidate(bool erase) const
{
    // To the system, no window means all of them.
    if (m_handle)
        ::InvalidateRect(m_handle, nullptr, erase);
}

void WindowRef::UpdateWindow() const
{
    ::UpdateWindow(m_handle);
}

WindowRef WindowRef::GetParent() const
{
    return WindowRef(::GetParent(m_handle));
}

WindowRef WindowRef::GetWindow(UINT relation) const
{
    return WindowRef(::GetWindow(m_handle, relation));
}

UINT WindowRef::GetDlgCtrlID() const
{
    return static_cast<UINT>(::GetDlgCtrlID(m_handle));
}

WindowRef WindowRef::GetDlgItem(UINT id) const
{
    return WindowRef(m_handle ? ::GetDlgItem(m_handle, static_cast<int>(id)) : nullptr);
}

CString WindowRef::GetDlgItemText(UINT id) const
{
    return GetDlgItem(id).GetWindowText();
}

void WindowRef::SetDlgItemText(UINT id, const CString& text) const
{
    GetDlgItem(id).SetWindowText(text);
}

bool WindowRef::IsDlgButtonChecked(UINT id) const
{
    return GetDlgItem(id).SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void WindowRef::CheckDlgButton(UINT id, bool check) const
{
    GetDlgItem(id).SendMessage(BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED);
}

void WindowRef::EnableControl(UINT id, bool enable) const
{
    GetDlgItem(id).EnableWindow(enable);
}

void WindowRef::ShowControl(UINT id, bool show) const
{
    GetDlgItem(id).ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void WindowRef::GotoDlgCtrl(UINT id) const
{
    if (const HWND control = GetDlgItem(id))
        SendMessage(WM_NEXTDLGCTL, control, true);
}
