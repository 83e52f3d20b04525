#pragma once

#include "framework/ExceptionTrap.h"
#include "framework/ScopeExit.h"
#include "framework/Wnd.h"

#include <functional>
#include <optional>

/// One modal run of a dialog or sheet. It is our own loop because the system's can be ended neither by an exception
/// nor, for a sheet, with a result of our choice.
class ModalLoop
{
public:
    /// Whether a message has been used up by the window's keyboard handling.
    using Filter = std::function<bool(MSG&)>;

    /// Disables the top-level window of `parent`, or else AfxGetDialogOwner(). Make the window after this, so that what
    /// it raises while it is created is caught too.
    ModalLoop(CWnd& window, HWND parent);

    /// Gives the owner back to the user and destroys the window.
    ~ModalLoop();

    /// The window of the innermost run that has one, or null.
    static HWND GetInnermostWindow();

    HWND GetOwner() const { return m_owner; }

    /// Shows the window, dispatches messages until End is called, destroys the window and returns the result. That is
    /// IDCANCEL if the window vanishes or WM_QUIT arrives, which is posted again for the host.
    /// Raises what a handler let go, or CResourceException if there is no window.
    INT_PTR Run(const Filter& filter);

    /// Ends the loop after the message being handled. The first result counts.
    void End(INT_PTR result);

private:
    bool IsOver() const;
    void Close();

    static inline ModalLoop* s_innermost = nullptr;

    CWnd& m_window;
    HWND m_owner;
    bool m_ownerDisabled;
    std::optional<INT_PTR> m_result;
    ExceptionTrap m_trap;
    ModalLoop* m_outer = s_innermost;
    ScopedValue<ModalLoop*> m_nesting{s_innermost, this};
};

/// Waits for the thread's next message and dispatches it unless `filter` uses it up. False for WM_QUIT, which is
/// posted again for the outer loops.
bool DispatchNextMessage(const ModalLoop::Filter& filter = {});

/// Dispatches the messages that are waiting, up to a WM_QUIT: lets the windows repaint during a long operation.
void DispatchPendingMessages();
