#pragma once

#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/WindowRef.h"

#include <optional>

/// The result of WM_CREATE that keeps a window from being made.
inline constexpr LRESULT kRefuseCreation = -1;

/// What a WM_COMMAND says.
struct Command
{
    UINT id = 0;
    UINT code = BN_CLICKED; ///< The control's notification. A menu item counts as a clicked button.

    bool Is(UINT commandId, UINT notification = BN_CLICKED) const { return id == commandId && code == notification; }
};

/// An object that receives the messages of the window it is attached to, as calls of its virtual handlers.
///
/// The attachment ends with the window or with the object, whichever goes first. A handler's base version gives the
/// message its default processing. No exception leaves a handler for the system: see HandleEscapedException.
class CWnd : public WindowRef
{
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    /// Detaches; the window lives on.
    virtual ~CWnd();

    /// The object that is attached to `window`, or null.
    static CWnd* FromHandle(HWND window);

    /// Attaches to an existing window, leaving any earlier one. Raises CResourceException if there is no such window
    /// or another object has it.
    void SubclassWindow(HWND window);
    void SubclassDlgItem(UINT id, HWND parent);

    /// Gives the window its own procedure back. Does nothing while detached.
    void Detach();

    /// Destroys the window, if there is one.
    void DestroyWindow();

protected:
    /// Every message arrives here and is passed to its handler. Override it for a message that has none.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// Passes the message being handled to the window's own procedure.
    LRESULT Default();

    /// The message being handled. Only for use inside a handler.
    static const MSG& GetCurrentMessage();

    /// The object has been attached. A window of a registered class is still being created at that time.
    virtual void OnAttached() {}

    /// The window is gone and the object detached.
    virtual void PostNcDestroy() {}

    /// False refuses the window.
    virtual bool OnCreate();
    virtual void OnDestroy();

    /// An override paints through a CPaintDC.
    virtual void OnPaint();

    /// Whether the background has been erased.
    virtual bool OnEraseBkgnd(CDC& dc);

    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnKeyDown(UINT key);
    virtual void OnChar(UINT character);

    /// The points are in client coordinates.
    virtual void OnLButtonDown(POINT point);
    virtual void OnLButtonUp(POINT point);
    virtual void OnMouseMove(POINT point);

    virtual void OnTimer(UINT_PTR id);
    virtual void OnActivateApp(bool active);
    virtual void OnSysCommand(UINT id);

    /// `point` is in screen coordinates: the middle of `window` if the menu was asked for with the keyboard.
    virtual void OnContextMenu(WindowRef window, POINT point);

    /// WM_HELP. Whether help was given.
    virtual bool OnHelpInfo(const HELPINFO& info);

    /// A notification of a control, or a menu item. False leaves it to the default processing.
    virtual bool OnCommand(const Command& command);

    /// Called for each item of a popup menu that the window owns, before the menu opens.
    virtual void OnUpdateCommand(CCmdUI& item);

    /// A WM_NOTIFY that the sender's object left alone. The result, or none for the default processing.
    virtual std::optional<LRESULT> OnNotify(NMHDR& header);

    // What a control tells its parent comes back to the control's own object first, if the parent has an object too.

    /// The control's own WM_NOTIFY. The result, or none to let the parent see it.
    virtual std::optional<LRESULT> OnReflectedNotify(NMHDR& header);
    virtual void DrawItem(const DRAWITEMSTRUCT& item);
    virtual void MeasureItem(MEASUREITEMSTRUCT& item);
    virtual void DeleteItem(const DELETEITEMSTRUCT& item);

private:
    friend class WindowClass;

    static LRESULT CALLBACK Thunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    void Attach(HWND window, WNDPROC ownProcedure);
    void OnWindowGone();
    bool CallPlainHandler(UINT message, WPARAM wParam, LPARAM lParam);
    bool ReflectOwnerDraw(UINT message, LPARAM lParam) const;
    void RouteContextMenu(WindowRef window, POINT point);
    LRESULT RouteNotification(NMHDR& header);
    void UpdateMenuItems(HMENU menu);

    WNDPROC m_ownProcedure = nullptr;
    bool m_ownedByWindow = false;
};
