#pragma once

// The one place where <windows.h> enters the project.

#include <windows.h>

// Windows maps these names to their A or W form by macro, which would silently rename our members of the same name.
// We always spell out the A form when we mean the system's function.
#undef AppendMenu
#undef CopyFile
#undef CreateDirectory
#undef CreateFile
#undef CreateFont
#undef CreateFontIndirect
#undef CreateService
#undef DeleteFile
#undef DrawText
#undef FindResource
#undef FormatMessage
#undef GetClassName
#undef GetComputerName
#undef GetCurrentDirectory
#undef GetCurrentTime
#undef GetDlgItemText
#undef GetFileAttributes
#undef GetMenuString
#undef GetMessage
#undef GetModuleFileName
#undef GetModuleHandle
#undef GetNumberFormat
#undef GetObject
#undef GetTextMetrics
#undef GetUserName
#undef GetWindowText
#undef InsertMenu
#undef LoadBitmap
#undef LoadIcon
#undef LoadLibrary
#undef LoadMenu
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef PostMessage
#undef RegisterClass
#undef RemoveDirectory
#undef ReplaceFile
#undef SendDlgItemMessage
#undef SendMessage
#undef SetDlgItemText
#undef SetFileAttributes
#undef SetWindowText
#undef StartService
#undef TextOut
#undef UnregisterClass

/// The export of `module` with the given name or ordinal as a `Function*`; null when there is none.
template <typename Function>
Function* FindExport(HMODULE module, const char* nameOrOrdinal)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module, nameOrOrdinal)));
}
