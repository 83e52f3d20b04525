#include "panel/ScanUser.h"

bool ScanUser::WantsRetry(const std::exception& error) const
{
    return m_ask && m_ask(error.what(), MB_RETRYCANCEL) == IDRETRY;
}

void ScanUser::Tell(const CString& text) const
{
    if (m_ask)
        m_ask(text, MB_OK);
}

void ScanUser::ReportError(const std::exception& error) const
{
    if (m_report)
        m_report(error);
}
