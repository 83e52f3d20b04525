#pragma once

#include "framework/WindowRef.h"

#include <optional>

/// The help of one dialog: its topic, and the pop-up texts of its controls. The dialog passes its help requests on.
class CUfxDlgHelp
{
public:
    /// What a pop-up text is asked for.
    struct Subject
    {
        WindowRef control;
        UINT controlId = 0;
        DWORD helpId = 0;
    };

    /// `owner` is the object that holds this one; it need not have a window yet.
    CUfxDlgHelp(const WindowRef& owner, UINT dialogId) : m_owner(owner), m_dialogId(dialogId) {}
    CUfxDlgHelp(const CUfxDlgHelp&) = delete;
    CUfxDlgHelp& operator=(const CUfxDlgHelp&) = delete;
    virtual ~CUfxDlgHelp() = default;

    /// Completes a subject that has no help id of its own. A label stands for the next control that has an id; none
    /// if there is no such control.
    virtual std::optional<Subject> GetHelpId(Subject subject) const;

    /// Shows the dialog's topic.
    void OnHelp();

    /// Explains the control of a WM_HELP; false if there is nothing to explain.
    bool OnHelpInfo(const HELPINFO& info);

    /// Offers "What's This?" for the control at a screen point.
    virtual void OnContextMenu(WindowRef window, POINT point);

    /// Explains the control for which "What's This?" was last offered.
    void ShowWhatsThis(UINT command = HELP_CONTEXTMENU);

protected:
    static bool HasId(WindowRef control);

    void Remember(WindowRef control) { m_remembered = control; }
    bool IsRemembered(HWND control) const { return control == m_remembered; }

    /// Whether a click that also hits `control` is meant for it rather than for a window before it, such as its frame.
    virtual bool TakesPrecedence(WindowRef control) const;

    /// The arguments are those of UfxAppHelp.
    virtual void ShowHelp(HWND window, DWORD_PTR data, UINT command);

private:
    WindowRef ControlAt(WindowRef window, POINT point) const;
    bool Explain(Subject subject, UINT command);

    const WindowRef& m_owner;
    UINT m_dialogId;
    WindowRef m_remembered;
};
