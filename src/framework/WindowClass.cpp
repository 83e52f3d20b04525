#include "framework/WindowClass.h"

#include "framework/ExceptionTrap.h"
#include "framework/Resources.h"

#include <set>

namespace
{

std::set<CString> g_registered;

} // namespace

bool WindowClass::Register(const char* name, UINT style, UniqueBrush background, WNDPROC procedure)
{
    const auto [entry, isNew] = g_registered.insert(name);
    if (!isNew)
        return true;

    const WNDCLASSA description{
        .style = style,
        .lpfnWndProc = procedure,
        .hInstance = AfxGetInstanceHandle(),
        .hCursor = ::LoadCursorA(nullptr, IDC_ARROW),
        .hbrBackground = background.Get(),
        .lpszClassName = name,
    };
    if (!::RegisterClassA(&description))
    {
        g_registered.erase(entry);
        return false;
    }

    // The system deletes the brush with the class.
    static_cast<void>(background.Release());
    return true;
}

void WindowClass::UnregisterAll()
{
    std::erase_if(g_registered,
                  [](const CString& name) { return ::UnregisterClassA(name.c_str(), AfxGetInstanceHandle()); });
}

LRESULT WindowClass::AttachNewObject(Factory make, const MSG& message) noexcept
{
    // A window for which no object could be made must not try again while it is torn down.
    ::SetWindowLongPtrA(message.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcA));
    try
    {
        std::unique_ptr<CWnd> object = make();
        object->Attach(message.hwnd, &::DefWindowProcA);
        object->m_ownedByWindow = true;
        object.release()->OnAttached();
    }
    catch (...)
    {
        return HandleEscapedException(message);
    }
    return CWnd::Thunk(message.hwnd, message.message, message.wParam, message.lParam);
}
