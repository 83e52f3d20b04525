#include "framework/PropertyPage.h"

#include "framework/Exception.h"
#include "framework/ExceptionTrap.h"
#include "framework/Resources.h"

void CPropertyPage::SetModified(bool modified) const
{
    GetParent().SendMessage(modified ? PSM_CHANGED : PSM_UNCHANGED, GetSafeHwnd());
}

PROPSHEETPAGEA CPropertyPage::Describe()
{
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_HASHELP;
    page.hInstance = AfxFindResourceHandle(GetTemplateId(), RT_DIALOG);
    page.pszTemplate = MAKEINTRESOURCEA(GetTemplateId());
    page.pfnDlgProc = &PageProc;
    page.lParam = reinterpret_cast<LPARAM>(this);

    // The system would leave the page out without a word, and the later pages' indexes would shift.
    if (!::FindResourceA(page.hInstance, page.pszTemplate, RT_DIALOG))
        throw CResourceException();
    return page;
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND window, UINT message, WPARAM, LPARAM lParam) noexcept
{
    if (message != WM_INITDIALOG)
        return FALSE;
    const auto& description = *reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    return reinterpret_cast<CPropertyPage*>(description.lParam)->InitializeWindow(window);
}

bool CPropertyPage::OnSetActive()
{
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return true;
}

bool CPropertyPage::OnApply()
{
    OnOK();
    return true;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

bool CPropertyPage::OnCommand(const Command&)
{
    return false;
}

std::optional<LRESULT> CPropertyPage::OnNotify(NMHDR& header)
{
    constexpr LRESULT kSkipPage = -1;
    switch (header.code)
    {
    case PSN_SETACTIVE:
        return OnSetActive() ? 0 : kSkipPage;
    case PSN_KILLACTIVE:
        return !Agrees(&CPropertyPage::OnKillActive);
    case PSN_APPLY:
        return Agrees(&CPropertyPage::OnApply) ? PSNRET_NOERROR : PSNRET_INVALID;
    case PSN_RESET:
        OnCancel();
        return 0;
    case PSN_HELP:
        return SendMessage(WM_COMMAND, ID_HELP);
    default:
        return std::nullopt;
    }
}

bool CPropertyPage::Agrees(bool (CPropertyPage::*question)())
{
    try
    {
        return (this->*question)();
    }
    catch (...)
    {
        HandleEscapedException(GetCurrentMessage());
        return false;
    }
}
