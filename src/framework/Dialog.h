#pragma once

#include "framework/Wnd.h"
#include "resources/FrameworkIds.h"

class ModalLoop;

/// A dialog made from a template of the resource module, or else of the instance; modal or modeless.
class CDialog : public CWnd
{
public:
    /// Without a parent, a modal dialog belongs to AfxGetDialogOwner() and a modeless one to the main window.
    explicit CDialog(UINT templateId, HWND parent = nullptr);

    /// Destroys the window, if there still is one.
    ~CDialog() override;

    UINT GetTemplateId() const { return m_templateId; }

    /// Runs the dialog until EndDialog and returns that result. Raises CResourceException if the window cannot be
    /// made, and any std::exception that left a handler meanwhile.
    INT_PTR DoModal();

    /// Makes the window of a modeless dialog, visible only if its template says so. Raises as DoModal does.
    void Create();

    /// Ends a modal dialog after the message being handled; destroys a modeless one.
    void EndDialog(INT_PTR result);

    void SetDefID(UINT buttonId) const;

protected:
    /// The controls exist. True leaves the first focus to the system.
    virtual bool OnInitDialog();

    /// These end the dialog with IDOK and IDCANCEL. Escape and the close box count as Cancel.
    virtual void OnOK();
    virtual void OnCancel();

    /// Calls OnOK and OnCancel, and turns the button IDHELP into the command ID_HELP.
    bool OnCommand(const Command& command) override;

    /// For a dialog procedure's WM_INITDIALOG: attaches the object and returns the message's result.
    INT_PTR InitializeWindow(HWND window) noexcept;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    void CreateFromTemplate(HWND owner);

    UINT m_templateId;
    HWND m_parent;
    ModalLoop* m_loop = nullptr;
};
