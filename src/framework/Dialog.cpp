#include "framework/Dialog.h"

#include "framework/ModalLoop.h"
#include "framework/WinApp.h"

#include <commctrl.h>

CDialog::CDialog(UINT templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    DestroyWindow();
}

INT_PTR CDialog::DoModal()
{
    ModalLoop loop(*this, m_parent);
    const ScopedValue running(m_loop, &loop);
    CreateFromTemplate(loop.GetOwner());
    return loop.Run([this](MSG& message) { return ::IsDialogMessageW(*this, &message); });
}

void CDialog::Create()
{
    const CWnd* mainWnd = AfxGetMainWnd();
    ExceptionTrap trap;
    CreateFromTemplate(m_parent || !mainWnd ? m_parent : mainWnd->GetSafeHwnd());
    if (trap.HasCaught())
        DestroyWindow();
    trap.Rethrow();
    if (!GetSafeHwnd())
        throw CResourceException();
}

void CDialog::CreateFromTemplate(HWND owner)
{
    ::InitCommonControls();
    ::CreateDialogParamA(AfxFindResourceHandle(m_templateId, RT_DIALOG), MAKEINTRESOURCEA(m_templateId), owner,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CDialog::EndDialog(INT_PTR result)
{
    if (m_loop)
        m_loop->End(result);
    else
        DestroyWindow();
}

void CDialog::SetDefID(UINT buttonId) const
{
    SendMessage(DM_SETDEFID, buttonId);
}

// Only the first contact comes through here; after it the object sees every message before the dialog manager does.
INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) noexcept
{
    if (message != WM_INITDIALOG)
        return FALSE;

    const WindowRef dialog(window);
    if (!(dialog.GetStyle() & WS_CHILD))
        dialog.CenterWindow();
    return reinterpret_cast<CDialog*>(lParam)->InitializeWindow(window);
}

INT_PTR CDialog::InitializeWindow(HWND window) noexcept
{
    try
    {
        SubclassWindow(window);
        return OnInitDialog();
    }
    catch (...)
    {
        HandleEscapedException({window, WM_INITDIALOG});
        return TRUE;
    }
}

bool CDialog::OnInitDialog()
{
    return true;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(const Command& command)
{
    if (command.Is(IDOK))
        OnOK();
    else if (command.Is(IDCANCEL))
        OnCancel();
    else if (command.Is(IDHELP))
        SendMessage(WM_COMMAND, ID_HELP);
    else
        return false;
    return true;
}
