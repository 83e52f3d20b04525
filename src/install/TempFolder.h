#pragma once

#include "framework/Text.h"

#include <ctime>

/// Such as "~drv1a2b.tmp": at most three characters of the prefix, and the low 16 bits of the time.
CString MakeTempName(const CString& prefix, const CString& suffix, std::time_t now = std::time(nullptr));

/// `folder` if it exists, else the Windows folder.
CString CheckFolderOrWindowsDir(const CString& folder);

/// Creates a folder for the new files and returns its path. One that exists is never taken, since somebody else may
/// have put files into it; the name with the next number is tried instead. A failure raises CUfxException.
[[nodiscard]] CString CreateInstallTempFolder(std::time_t now = std::time(nullptr));
