#include "framework/FileDialog.h"

#include "framework/ExceptionTrap.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <array>

namespace
{

const char* NullIfEmpty(const CString& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// The system wants each piece ended by a zero, and one more zero after the last.
CString ToSystemFilter(CString filter)
{
    if (!filter.empty())
        filter += '|';
    std::ranges::replace(filter, '|', '\0');
    return filter;
}

} // namespace

INT_PTR CFileDialog::DoModal()
{
    const CString filter = ToSystemFilter(m_options.filter);
    const CString extension(Trim(m_options.defaultExtension, "."));
    std::array<char, MAX_PATH> path{};
    CopyTruncated(path, m_options.fileName);

    OPENFILENAMEA request{
        .lStructSize = sizeof(request),
        .hwndOwner = m_options.parent ? ::GetAncestor(m_options.parent, GA_ROOT) : AfxGetDialogOwner(),
        .lpstrFilter = NullIfEmpty(filter),
        .lpstrFile = path.data(),
        .nMaxFile = static_cast<DWORD>(path.size()),
        .lpstrTitle = NullIfEmpty(m_options.title),
        .Flags = m_options.flags,
        .lpstrDefExt = NullIfEmpty(extension),
        .lpfnHook = &HookProc,
    };

    m_path.clear();
    if (!Show(request))
        return IDCANCEL;

    m_path = path.data();
    m_nameOffset = request.nFileOffset;
    return IDOK;
}

bool CFileDialog::Show(OPENFILENAMEA& request)
{
    const ScopedValue running(s_running, this);
    ExceptionTrap trap;
    const bool chosen = m_options.mode == Mode::Open ? ::GetOpenFileNameA(&request) : ::GetSaveFileNameA(&request);
    trap.Rethrow();
    if (!chosen && ::CommDlgExtendedError() != 0)
        throw CResourceException();
    return chosen;
}

bool CFileDialog::OnHookMessage(WindowRef, UINT, WPARAM, LPARAM)
{
    return false;
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try
    {
        return s_running->OnHookMessage(WindowRef(window), message, wParam, lParam);
    }
    catch (...)
    {
        HandleEscapedException({window, message, wParam, lParam});
        return FALSE;
    }
}
