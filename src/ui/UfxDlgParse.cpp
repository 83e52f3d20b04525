#include "ui/UfxDlgParse.h"

#include "resources/ErrorIds.h"
#include "ui/UfxErrorMessage.h"

#include <array>

namespace
{

bool IsComboBox(HWND control)
{
    std::array<char, MAX_PATH> className{};
    ::RealGetWindowClassA(control, className.data(), className.size());
    return EqualsNoCase(className.data(), "ComboBox");
}

} // namespace

CUfxDlgParse::CUfxDlgParse(WindowRef dialog, UINT controlId)
    : m_control(controlId == kNoControl ? WindowRef() : dialog.GetDlgItem(controlId))
{
    LoadText();
}

void CUfxDlgParse::LoadText()
{
    SetText(m_control.GetWindowText());
}

void CUfxDlgParse::ReportError(const CUfxException& exception)
{
    if (m_control)
    {
        m_control.GetParent().GotoDlgCtrl(m_control.GetDlgCtrlID());
        const auto [start, end] = GetTokenRange();
        if (IsComboBox(m_control))
            m_control.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
        else
            m_control.SendMessage(EM_SETSEL, start, end);
    }
    UfxAppReportError(exception, IDS_ERR_FATAL_TEXT);
}

void CUfxDlgParse::GetFieldLabel(CUfxException& exception) const
{
    CString label = m_control.GetWindow(GW_HWNDPREV).GetWindowText();
    if (label.ends_with(':'))
        label.pop_back();
    if (const std::size_t mnemonic = label.find('&'); mnemonic != CString::npos)
        label.erase(mnemonic, 1);
    exception.SetContext(std::move(label));
}
