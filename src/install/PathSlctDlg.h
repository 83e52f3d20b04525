#pragma once

#include "framework/FileDialog.h"

/// Picks the folder of the new files: the system's old-style file dialog, whose file name is hidden and made up.
/// After OK, GetFolderPath has the answer.
class CPathSlctDlg : public CFileDialog
{
public:
    CPathSlctDlg();

protected:
    bool OnHookMessage(WindowRef dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
};
