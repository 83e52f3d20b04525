#include "framework/PropertySheet.h"

#include "framework/ModalLoop.h"
#include "framework/Resources.h"

#include <commctrl.h>

namespace
{

// The system posts this beside the key itself, and its default processing is what sends WM_HELP.
constexpr UINT kF1Message = 0x004D;

// The system keeps the low four bits of its own commands for itself.
constexpr UINT kSysCommandMask = 0xFFF0;

bool IsDialogWindow(HWND window)
{
    return MAKEINTATOM(::GetClassWord(window, GCW_ATOM)) == WC_DIALOG;
}

} // namespace

CPropertySheet::CPropertySheet(CString caption, HWND parent) : m_caption(std::move(caption)), m_parent(parent) {}

void CPropertySheet::AddPage(CPropertyPage& page)
{
    m_pages.push_back(&page);
}

void CPropertySheet::RemovePage(const CPropertyPage& page)
{
    std::erase(m_pages, &page);
    m_startPage = 0;
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    const LRESULT index = GetSafeHwnd() ? GetTabControl().SendMessage(TCM_GETCURSEL) : m_startPage;
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (GetSafeHwnd())
        return SendMessage(PSM_SETCURSEL, index) != 0;
    m_startPage = index;
    return true;
}

INT_PTR CPropertySheet::DoModal()
{
    ModalLoop loop(*this, m_parent);
    const ScopedValue running(m_loop, &loop);
    CreateSheet(loop.GetOwner());
    return loop.Run([this](MSG& message) { return FilterMessage(message); });
}

void CPropertySheet::EndDialog(INT_PTR result)
{
    if (m_loop)
        m_loop->End(result);
}

void CPropertySheet::CreateSheet(HWND owner)
{
    std::vector<PROPSHEETPAGEA> pages;
    pages.reserve(m_pages.size());
    for (CPropertyPage* page : m_pages)
        pages.push_back(page->Describe());
    if (pages.empty())
        return;

    PROPSHEETHEADERA header{};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_HASHELP;
    header.hwndParent = owner;
    header.hInstance = AfxGetInstanceHandle();
    header.pszCaption = m_caption.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    header.nStartPage = static_cast<UINT>(m_startPage);
    header.ppsp = pages.data();

    // The sheet's own callback comes after the layout, too late for OnInitDialog to have a say in it.
    const ScopedValue awaiting(s_awaitingWindow, this);
    const UniqueHandle<HHOOK, ::UnhookWindowsHookEx> hook(
        ::SetWindowsHookExA(WH_CBT, &AttachOnCreation, nullptr, ::GetCurrentThreadId()));
    if (hook)
        ::PropertySheetA(&header);
}

LRESULT CALLBACK CPropertySheet::AttachOnCreation(int code, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto window = reinterpret_cast<HWND>(wParam);
    try
    {
        if (code == HCBT_CREATEWND && s_awaitingWindow && IsDialogWindow(window))
            std::exchange(s_awaitingWindow, nullptr)->SubclassWindow(window);
    }
    catch (...)
    {
        return HandleEscapedException({window, WM_CREATE});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CPropertySheet::FilterMessage(MSG& message) const
{
    if (message.hwnd != GetSafeHwnd() && !::IsChild(*this, message.hwnd))
        return false;

    // F1 asks for the page's topic, like the Help button; the "?" button is there for single controls.
    if (message.message == kF1Message)
        return true;
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1)
    {
        SendMessage(PSM_PRESSBUTTON, PSBTN_HELP);
        return true;
    }
    return SendMessage(PSM_ISDIALOGMESSAGE, 0, &message) != 0;
}

bool CPropertySheet::OnInitDialog()
{
    if (!m_stackedTabs)
        GetTabControl().ModifyStyle(TCS_MULTILINE, 0);
    const bool defaultFocus = Default() != 0;
    CenterWindow();
    return defaultFocus;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_CLOSE:
        return SendMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
    default:
        break;
    }

    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        EndIfClosed(LOWORD(wParam));
    else if (message == PSM_PRESSBUTTON && (wParam == PSBTN_OK || wParam == PSBTN_CANCEL))
        EndIfClosed(wParam == PSBTN_OK ? IDOK : IDCANCEL);
    return result;
}

void CPropertySheet::OnSysCommand(UINT id)
{
    if ((id & kSysCommandMask) == SC_CLOSE)
        SendMessage(WM_CLOSE);
    else
        CWnd::OnSysCommand(id);
}

// A modeless sheet says that its pages have agreed to close by having no current page any more.
void CPropertySheet::EndIfClosed(INT_PTR result)
{
    if (!SendMessage(PSM_GETCURRENTPAGEHWND))
        EndDialog(result);
}

WindowRef CPropertySheet::GetTabControl() const
{
    // PSM_GETTABCONTROL is only answered once the sheet has been initialised.
    return WindowRef(::FindWindowExA(*this, nullptr, WC_TABCONTROLA, nullptr));
}
