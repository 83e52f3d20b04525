#pragma once

#include "framework/Win32.h"

/// Shows the wait cursor for the length of a scope. Scopes nest.
class [[nodiscard]] CWaitCursor
{
public:
    CWaitCursor() : m_previous(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { ::SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};
