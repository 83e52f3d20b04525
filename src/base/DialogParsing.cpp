#include "base/DialogParsing.h"

namespace dxs
{

DialogParsing::DialogParsing(WindowRef dialog, UINT controlId)
    : m_dialog(dialog), m_controlId(controlId), m_text(dialog.GetDlgItemText(controlId))
{
    SetText(m_text.c_str());
}

} // namespace dxs
