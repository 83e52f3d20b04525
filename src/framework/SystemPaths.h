#pragma once

// Names and folders that Windows knows. Each is returned whole, and is empty when Windows has no answer.

#include "framework/Text.h"
#include "framework/Win32.h"

/// Calls `query(size, buffer)` with as much room as it asks for. As is usual in Windows, it must answer the text's
/// length, or the size that it needs, or 0 for a failure.
template <typename Query>
CString QueryText(Query query)
{
    CString text(MAX_PATH, '\0');
    for (;;)
    {
        const DWORD length = query(static_cast<DWORD>(text.size()), text.data());
        const bool fits = length < text.size();
        text.resize(fits ? length : length + text.size());
        if (fits)
            return text;
    }
}

/// The full path of a loaded module; for null, of the process's executable.
CString ModuleFileName(HMODULE module);

CString WindowsFolder();
CString SystemFolder();
CString EnvironmentVariable(const char* name);
