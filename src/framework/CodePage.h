#pragma once

// Between UTF-16 and the 8-bit code pages.

#include "framework/Win32.h"

#include <string>
#include <string_view>

std::wstring Widen(std::string_view text, UINT codePage);

/// `flags` are those of WideCharToMultiByte.
std::string Narrow(std::wstring_view wide, UINT codePage, DWORD flags = 0);
