#include "framework/ExceptionTrap.h"

#include "framework/WinApp.h"

#include <new>

namespace
{

LRESULT Process(const CException& error, const MSG& message)
{
    if (CWinApp* app = AfxGetApp())
        return app->ProcessWndProcException(error, message);
    return CWinApp().ProcessWndProcException(error, message);
}

// Called while an exception is being handled. Raises it again if it is none of the application's, and raises what
// goes wrong with the report.
LRESULT ProcessCurrentException(const MSG& message)
{
    try
    {
        throw;
    }
    catch (const CException& error)
    {
        return Process(error, message);
    }
    catch (const std::bad_alloc&)
    {
        return Process(CMemoryException(), message);
    }
}

void ShowCurrentException() noexcept
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        ::MessageBoxA(AfxGetDialogOwner(), error.what(), nullptr, MB_ICONHAND);
    }
    catch (...)
    {
        ::MessageBeep(MB_ICONHAND);
    }
}

} // namespace

ExceptionTrap::ExceptionTrap() : m_nesting(s_innermost, this) {}

void ExceptionTrap::Rethrow() const
{
    if (m_caught)
        std::rethrow_exception(m_caught);
}

LRESULT HandleEscapedException(const MSG& message) noexcept
{
    try
    {
        return ProcessCurrentException(message);
    }
    catch (...)
    {
        const LRESULT result = AbandonMessage(message);
        ExceptionTrap* trap = ExceptionTrap::s_innermost;
        if (!trap)
        {
            ShowCurrentException();
        }
        else if (!trap->HasCaught())
        {
            trap->m_caught = std::current_exception();
            // A message sent from another thread is handled while the loop sleeps.
            ::PostMessageA(nullptr, WM_NULL, 0, 0);
        }
        return result;
    }
}
