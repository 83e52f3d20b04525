#pragma once

#include "framework/WindowRef.h"

#include <commdlg.h>

/// The system's dialog for choosing a file to open or to save.
class CFileDialog
{
public:
    enum class Mode
    {
        Open,
        Save,
    };

    struct Options
    {
        Mode mode = Mode::Open;
        CString defaultExtension{}; ///< With or without its dot.
        CString fileName{};
        DWORD flags = 0;       ///< OFN_ flags. OFN_ENABLEHOOK calls OnHookMessage.
        CString filter{};      ///< Names and patterns in turn: "Text (*.txt)|*.txt|All Files (*.*)|*.*||".
        CString title{};       ///< Empty for the system's own.
        HWND parent = nullptr; ///< Null for AfxGetDialogOwner().
    };

    explicit CFileDialog(Options options) : m_options(std::move(options)) {}
    virtual ~CFileDialog() = default;

    /// IDOK or IDCANCEL. Raises CResourceException if the dialog fails, and any std::exception that left the hook.
    INT_PTR DoModal();

    /// The chosen file's full path; empty unless the dialog ended with OK.
    const CString& GetPathName() const { return m_path; }

    /// The same up to the file's name, so with the last backslash.
    CString GetFolderPath() const { return m_path.substr(0, m_nameOffset); }

protected:
    /// A message of the hooked dialog, from WM_INITDIALOG on. True keeps it from the dialog's own processing.
    virtual bool OnHookMessage(WindowRef dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static UINT_PTR CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    bool Show(OPENFILENAMEA& request);

    static inline CFileDialog* s_running = nullptr;

    Options m_options;
    CString m_path;
    std::size_t m_nameOffset = 0;
};
