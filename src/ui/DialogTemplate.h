#pragma once

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "framework/Win32.h"

#include <vector>

/// One control of a dialog template.
struct DialogItem
{
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{}; ///< In dialog units.
    UINT id = 0;
    CString className; ///< The system's classes too are given by name.
    CString title;     ///< A title given as a number is that text of the string table.
};

/// The controls of a DIALOG or DIALOGEX resource, in their order. Raises CUfxException with IDS_ERR_FILE_CORRUPT if
/// the template is cut short or names a class by an unknown number.
std::vector<DialogItem> ParseDialogItems(ByteView dialogTemplate);

/// The same for a template of the language module or else the program. Raises CResourceException if there is none.
std::vector<DialogItem> LoadDialogItems(UINT templateId);
