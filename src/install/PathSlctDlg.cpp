#include "install/PathSlctDlg.h"

#include "framework/Resources.h"
#include "resources/InstallIds.h"

#include <commdlg.h>
#include <dlgs.h>

namespace
{

constexpr UINT kFileNameField = edt1;
constexpr UINT kFileNameLabel = stc3;
constexpr UINT kFolderLabel = stc4;
constexpr UINT kFileList = lst1;

// The dialog accepts OK only with a file name.
constexpr char kPlaceholder[] = "_";

void MakeFolderPicker(WindowRef dialog)
{
    dialog.SetWindowText(AfxLoadString(IDS_SELECT_FOLDER));
    dialog.ShowControl(kFileNameField, false);
    dialog.ShowControl(kFileNameLabel, false);
    dialog.EnableControl(kFileList, false);
    dialog.SetDlgItemText(IDOK, "Ok");
}

void PathSelectOnNotify(WindowRef dialog, const NMHDR& header)
{
    if (header.code != CDN_SELCHANGE)
        return;

    MakeFolderPicker(dialog);
    dialog.SetDlgItemText(kFileNameField, kPlaceholder);
    dialog.SetDlgItemText(kFolderLabel, "  Pfad:");
}

} // namespace

CPathSlctDlg::CPathSlctDlg()
    : CFileDialog({.mode = Mode::Save,
                   .fileName = "*.ex?;*.dl?;*.sy?;*.vx*",
                   .flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK,
                   .filter = "DaraDiv Files | *.ex?;*.dl?;*.sy?;*.vx? | All Files | *.* ||"})
{
}

bool CPathSlctDlg::OnHookMessage(WindowRef dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG || message == WM_PAINT)
        MakeFolderPicker(dialog);
    else if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        dialog.SetDlgItemText(kFileNameField, kPlaceholder);
    else if (message == WM_NOTIFY)
        PathSelectOnNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));

    // For WM_INITDIALOG the answer means something else: that the system is to choose the first focus.
    return message == WM_INITDIALOG;
}
