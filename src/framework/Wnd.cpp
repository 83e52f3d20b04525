#include "framework/Wnd.h"

#include "framework/ExceptionTrap.h"
#include "framework/WinApp.h"

#include <memory>
#include <unordered_map>

namespace
{

// Looked up for every message, which a window property is too slow for. It outlives static window objects.
[[gnu::init_priority(101)]] std::unordered_map<HWND, CWnd*> g_objects;

const MSG* g_currentMessage = nullptr;

POINT ToPoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void ForgetMainWnd(const CWnd* window)
{
    if (AfxGetMainWnd() == window)
        AfxSetMainWnd(nullptr);
}

} // namespace

CWnd::~CWnd()
{
    Detach();
    ForgetMainWnd(this);
}

CWnd* CWnd::FromHandle(HWND window)
{
    const auto found = g_objects.find(window);
    return found != g_objects.end() ? found->second : nullptr;
}

void CWnd::SubclassWindow(HWND window)
{
    Detach();
    Attach(window, reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)));
    OnAttached();
}

void CWnd::SubclassDlgItem(UINT id, HWND parent)
{
    SubclassWindow(WindowRef(parent).GetDlgItem(id));
}

void CWnd::Attach(HWND window, WNDPROC ownProcedure)
{
    if (!ownProcedure || !g_objects.emplace(window, this).second)
        throw CResourceException();
    m_handle = window;
    m_ownProcedure = ownProcedure;
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Thunk));
}

void CWnd::Detach()
{
    if (!m_handle)
        return;
    ::SetWindowLongPtrA(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_ownProcedure));
    g_objects.erase(std::exchange(m_handle, nullptr));
}

void CWnd::DestroyWindow()
{
    if (m_handle)
        ::DestroyWindow(m_handle);
}

LRESULT CALLBACK CWnd::Thunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    CWnd* object = FromHandle(window);
    if (!object)
        return ::DefWindowProcA(window, message, wParam, lParam);

    const MSG current{window, message, wParam, lParam};
    const ScopedValue handling(g_currentMessage, &current);
    try
    {
        if (message != WM_NCDESTROY)
            return object->WindowProc(message, wParam, lParam);
        object->OnWindowGone();
        return 0;
    }
    catch (...)
    {
        return HandleEscapedException(current);
    }
}

void CWnd::OnWindowGone()
{
    const std::unique_ptr<CWnd> owned(m_ownedByWindow ? this : nullptr);
    Default();
    Detach();
    ForgetMainWnd(this);
    PostNcDestroy();
}

LRESULT CWnd::Default()
{
    // The handler may have destroyed the window, or have been called by the program rather than by a message.
    const MSG* current = g_currentMessage;
    if (!current || current->hwnd != m_handle)
        return 0;
    return ::CallWindowProcA(m_ownProcedure, m_handle, current->message, current->wParam, current->lParam);
}

const MSG& CWnd::GetCurrentMessage()
{
    return *g_currentMessage;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        return OnCreate() ? 0 : kRefuseCreation;
    case WM_ERASEBKGND: {
        CDC dc(reinterpret_cast<HDC>(wParam));
        return OnEraseBkgnd(dc);
    }
    case WM_HELP:
        return OnHelpInfo(*reinterpret_cast<const HELPINFO*>(lParam));
    case WM_COMMAND:
        return OnCommand({LOWORD(wParam), HIWORD(wParam)}) ? 0 : Default();
    case WM_NOTIFY:
        return RouteNotification(*reinterpret_cast<NMHDR*>(lParam));
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
        return ReflectOwnerDraw(message, lParam) ? TRUE : Default();
    case WM_INITMENUPOPUP:
        UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        return Default();
    default:
        return CallPlainHandler(message, wParam, lParam) ? 0 : Default();
    }
}

// The messages whose handlers have no result.
bool CWnd::CallPlainHandler(UINT message, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (message)
    {
    case WM_DESTROY:     OnDestroy(); break;
    case WM_PAINT:       OnPaint(); break;
    case WM_SETFOCUS:    OnSetFocus(); break;
    case WM_KILLFOCUS:   OnKillFocus(); break;
    case WM_KEYDOWN:     OnKeyDown(static_cast<UINT>(wParam)); break;
    case WM_CHAR:        OnChar(static_cast<UINT>(wParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(ToPoint(lParam)); break;
    case WM_LBUTTONUP:   OnLButtonUp(ToPoint(lParam)); break;
    case WM_MOUSEMOVE:   OnMouseMove(ToPoint(lParam)); break;
    case WM_TIMER:       OnTimer(wParam); break;
    case WM_ACTIVATEAPP: OnActivateApp(wParam != 0); break;
    case WM_SYSCOMMAND:  OnSysCommand(static_cast<UINT>(wParam)); break;
    case WM_CONTEXTMENU: RouteContextMenu(WindowRef(reinterpret_cast<HWND>(wParam)), ToPoint(lParam)); break;
    default:             return false;
    }
    // clang-format on
    return true;
}

void CWnd::RouteContextMenu(WindowRef window, POINT point)
{
    constexpr LONG kFromKeyboard = -1;
    if (point.x == kFromKeyboard && point.y == kFromKeyboard)
    {
        const RECT rect = window.GetWindowRect();
        point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    OnContextMenu(window, point);
}

LRESULT CWnd::RouteNotification(NMHDR& header)
{
    // By the sender and not by its id: a control that has been moved to another parent still notifies its first one.
    CWnd* sender = FromHandle(header.hwndFrom);
    std::optional<LRESULT> result = sender ? sender->OnReflectedNotify(header) : std::nullopt;
    if (!result)
        result = OnNotify(header);
    return result ? *result : Default();
}

bool CWnd::ReflectOwnerDraw(UINT message, LPARAM lParam) const
{
    CWnd* control = nullptr;
    if (message == WM_DRAWITEM)
    {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        control = item.CtlType == ODT_MENU ? nullptr : FromHandle(item.hwndItem);
        if (control)
            control->DrawItem(item);
    }
    else if (message == WM_MEASUREITEM)
    {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        control = item.CtlType == ODT_MENU ? nullptr : FromHandle(GetDlgItem(item.CtlID));
        if (control)
            control->MeasureItem(item);
    }
    else
    {
        const auto& item = *reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        control = FromHandle(item.hwndItem);
        if (control)
            control->DeleteItem(item);
    }
    return control != nullptr;
}

void CWnd::UpdateMenuItems(HMENU menu)
{
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
    {
        CCmdUI item(menu, ::GetMenuItemID(menu, position));
        OnUpdateCommand(item);
    }
}

bool CWnd::OnCreate()
{
    return Default() != kRefuseCreation;
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

bool CWnd::OnEraseBkgnd(CDC&)
{
    return Default() != 0;
}

void CWnd::OnSetFocus()
{
    Default();
}

void CWnd::OnKillFocus()
{
    Default();
}

void CWnd::OnKeyDown(UINT)
{
    Default();
}

void CWnd::OnChar(UINT)
{
    Default();
}

void CWnd::OnLButtonDown(POINT)
{
    Default();
}

void CWnd::OnLButtonUp(POINT)
{
    Default();
}

void CWnd::OnMouseMove(POINT)
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnActivateApp(bool)
{
    Default();
}

void CWnd::OnSysCommand(UINT)
{
    Default();
}

void CWnd::OnContextMenu(WindowRef, POINT)
{
    Default();
}

bool CWnd::OnHelpInfo(const HELPINFO&)
{
    return Default() != 0;
}

bool CWnd::OnCommand(const Command&)
{
    return false;
}

void CWnd::OnUpdateCommand(CCmdUI&) {}

std::optional<LRESULT> CWnd::OnNotify(NMHDR&)
{
    return std::nullopt;
}

std::optional<LRESULT> CWnd::OnReflectedNotify(NMHDR&)
{
    return std::nullopt;
}

void CWnd::DrawItem(const DRAWITEMSTRUCT&) {}

void CWnd::MeasureItem(MEASUREITEMSTRUCT&) {}

void CWnd::DeleteItem(const DELETEITEMSTRUCT&) {}
