#pragma once

#include "framework/Text.h"
#include "ui/UfxOsVersion.h"

#include <span>

/// Where Windows looks for the INI file `file`: one without a folder lies in the Windows folder.
CString UfxLocateIniFile(const CString& file);

/// GetPrivateProfileStringA, which with a null `section` lists the sections also on Windows 3.x, where the system
/// cannot. There the file is read once and its section names are kept until UfxFreeIniCache.
DWORD UfxGetPrivateProfileString(const char* section, const char* key, const char* defaultValue, std::span<char> buffer,
                                 const char* file, CUfxOsVersion os = {});

void UfxFreeIniCache();
