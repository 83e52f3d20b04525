#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"

#include <type_traits>

/// Whether `id` stands for no id, as that of a label does. Templates store it with 16 or with 32 bits.
constexpr bool IsStaticId(DWORD id)
{
    return LOWORD(id) == MAXWORD;
}

/// A window handle with the operations that every window has. A plain value: it neither owns the window nor hears its
/// messages, and without a window every operation does nothing.
class WindowRef
{
public:
    WindowRef() = default;
    explicit WindowRef(HWND handle) : m_handle(handle) {}

    operator HWND() const { return m_handle; }
    HWND GetSafeHwnd() const { return m_handle; }

    /// The parameters are numbers, handles or pointers, as the message asks.
    template <typename W = WPARAM, typename L = LPARAM>
    LRESULT SendMessage(UINT message, W wParam = {}, L lParam = {}) const
    {
        return ::SendMessageA(m_handle, message, ToParameter<WPARAM>(wParam), ToParameter<LPARAM>(lParam));
    }

    template <typename W = WPARAM, typename L = LPARAM>
    void PostMessage(UINT message, W wParam = {}, L lParam = {}) const
    {
        if (m_handle)
            ::PostMessageA(m_handle, message, ToParameter<WPARAM>(wParam), ToParameter<LPARAM>(lParam));
    }

    CString GetWindowText() const;
    void SetWindowText(const CString& text) const;

    bool IsWindowEnabled() const;
    void EnableWindow(bool enable) const;

    /// False also while a parent is hidden, as a page is until its first activation has ended; GetStyle tells the
    /// window's own state.
    bool IsWindowVisible() const;
    void ShowWindow(int command) const;

    bool HasFocus() const;
    void SetFocus() const;

    DWORD GetStyle() const;

    /// Changes style bits, and has the frame redrawn if that made a difference.
    void ModifyStyle(DWORD remove, DWORD add) const;
    void ModifyStyleEx(DWORD remove, DWORD add) const;

    HFONT GetFont() const;
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    POINT ScreenToClient(POINT point) const;
    RECT ScreenToClient(RECT rect) const;
    POINT ClientToScreen(POINT point) const;

    /// Puts the window behind its sibling `previous` (or at HWND_TOP, HWND_BOTTOM) in the Z order, which is also the
    /// tab order, without moving or activating it.
    void PlaceAfter(HWND previous) const;

    /// Moves a top-level window to the middle of its owner, or of the screen, and keeps it inside the work area.
    void CenterWindow() const;

    void Invalidate(bool erase = true) const;
    void UpdateWindow() const;

    WindowRef GetParent() const;

    /// A related window; `relation` is a GW_ constant.
    WindowRef GetWindow(UINT relation) const;

    UINT GetDlgCtrlID() const;
    WindowRef GetDlgItem(UINT id) const;

    CString GetDlgItemText(UINT id) const;
    void SetDlgItemText(UINT id, const CString& text) const;

    /// The third state counts as not checked.
    bool IsDlgButtonChecked(UINT id) const;
    void CheckDlgButton(UINT id, bool check) const;

    void EnableControl(UINT id, bool enable) const;
    void ShowControl(UINT id, bool show) const;

    /// Gives a control the focus as the Tab key would: an edit's text is selected and the default button follows.
    void GotoDlgCtrl(UINT id) const;

private:
    friend class CWnd;

    template <typename Parameter, typename T>
    static Parameter ToParameter(T value)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return reinterpret_cast<Parameter>(value);
        else
            return static_cast<Parameter>(value);
    }

    HWND m_handle = nullptr;
};
