#include "framework/ModalLoop.h"

#include "framework/WinApp.h"

namespace
{

HWND FindOwner(HWND parent)
{
    const HWND owner = ::GetAncestor(parent ? parent : AfxGetDialogOwner(), GA_ROOT);
    // Disabling the desktop would lock the user out of every program.
    return owner == ::GetDesktopWindow() ? nullptr : owner;
}

// The loops use the wide functions: they also carry the characters typed into the host's windows.
bool Dispatch(MSG& message, const ModalLoop::Filter& filter)
{
    if (message.message == WM_QUIT)
    {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (!filter || !filter(message))
    {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

} // namespace

ModalLoop::ModalLoop(CWnd& window, HWND parent)
    : m_window(window), m_owner(FindOwner(parent)), m_ownerDisabled(m_owner && !::EnableWindow(m_owner, false))
{
}

ModalLoop::~ModalLoop()
{
    Close();
}

HWND ModalLoop::GetInnermostWindow()
{
    for (const ModalLoop* loop = s_innermost; loop; loop = loop->m_outer)
    {
        if (loop->m_window)
            return loop->m_window;
    }
    return nullptr;
}

INT_PTR ModalLoop::Run(const Filter& filter)
{
    if (!m_window)
    {
        m_trap.Rethrow();
        throw CResourceException();
    }

    if (!IsOver())
        m_window.ShowWindow(SW_SHOWNORMAL);
    while (!IsOver() && DispatchNextMessage(filter))
    {
    }

    Close();
    m_trap.Rethrow();
    return m_result.value_or(IDCANCEL);
}

void ModalLoop::End(INT_PTR result)
{
    if (m_result)
        return;
    m_result = result;
    // A message sent from another thread is handled while the loop sleeps.
    m_window.PostMessage(WM_NULL);
}

bool ModalLoop::IsOver() const
{
    return m_result || m_trap.HasCaught() || !m_window;
}

void ModalLoop::Close()
{
    // The owner is enabled first, or the activation would pass over it to another program.
    if (std::exchange(m_ownerDisabled, false))
        ::EnableWindow(m_owner, true);
    if (m_owner && m_window && ::GetActiveWindow() == m_window)
        ::SetActiveWindow(m_owner);
    m_window.DestroyWindow();
}

bool DispatchNextMessage(const ModalLoop::Filter& filter)
{
    MSG message{};
    return ::GetMessageW(&message, nullptr, 0, 0) >= 0 && Dispatch(message, filter);
}

void DispatchPendingMessages()
{
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && Dispatch(message, {}))
    {
    }
}
