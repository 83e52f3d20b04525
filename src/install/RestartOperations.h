#pragma once

// Replacing and deleting files that are in use: the NT family finishes that at the next restart by itself, older
// systems by the section [rename] of WININIT.INI. Failures raise CUfxException.

#include "framework/Text.h"
#include "ui/UfxOsVersion.h"

void DeleteFileAtReboot(const CString& path, CUfxOsVersion os = {});

/// On the NT family the new file is in place at once, and only the old one waits for its deletion. A failure leaves
/// the old file under its name.
void ReplaceFileAtReboot(const CString& target, const CString& source, CUfxOsVersion os = {});

/// Takes out every deletion of the file and every replacement of it that waits for the next restart, so that the file
/// stays as it is now. Returns whether there was any.
bool KeepFileAtReboot(const CString& path, CUfxOsVersion os = {});

/// Appends a line, with its line end, to WININIT.INI, and before it the section's header if the file has none.
void WinInitAddLine(const CString& line);
