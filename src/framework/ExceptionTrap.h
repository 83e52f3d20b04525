#pragma once

#include "framework/ScopeExit.h"
#include "framework/Win32.h"

#include <exception>

/// Carries an exception past the system's frames, which it cannot cross: from a message handler to the code that
/// called into the system. Traps nest, and the innermost one catches.
class ExceptionTrap
{
public:
    ExceptionTrap();

    bool HasCaught() const { return m_caught != nullptr; }

    /// Raises the first exception caught, if any.
    void Rethrow() const;

private:
    friend LRESULT HandleEscapedException(const MSG& message) noexcept;

    static inline ExceptionTrap* s_innermost = nullptr;

    std::exception_ptr m_caught;
    ScopedValue<ExceptionTrap*> m_nesting;
};

/// For the `catch (...)` of every procedure that the system calls; returns the result of `message`.
///
/// A CException goes to CWinApp::ProcessWndProcException, and so does a std::bad_alloc as a CMemoryException. Anything
/// else goes to the innermost trap, which ends the modal dialog or sheet and is raised again from its DoModal; without
/// a trap it is shown in a message box.
LRESULT HandleEscapedException(const MSG& message) noexcept;
