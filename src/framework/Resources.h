#pragma once

#include "framework/Bytes.h"
#include "framework/UniqueHandle.h"
#include "framework/Win32.h"

#include <optional>
#include <string>

/// The module that this code is linked into. Valid from the first static constructor on.
HINSTANCE AfxGetInstanceHandle();

/// The module in which resources are looked up first: the language module if there is one, else the instance.
HINSTANCE AfxGetResourceHandle();

/// Null goes back to the instance, which must be done before the module is freed.
void AfxSetResourceHandle(HINSTANCE module);

/// The resource module if it holds the resource, else the instance.
HINSTANCE AfxFindResourceHandle(UINT id, const char* type);

/// The bytes of one module's resource, valid while the module is loaded; none if it is missing.
std::optional<ByteView> LoadModuleResource(HINSTANCE module, UINT id, const char* type);

/// The whole text of one module's string table; empty if it has none.
std::string LoadModuleString(HINSTANCE module, UINT id);

/// The text of the resource module, else of the instance; empty if neither has it.
std::string AfxLoadString(UINT id);

/// A shared icon, which needs no owner; null if it is missing.
HICON AfxLoadIcon(UINT id);

/// Raises CResourceException if the bitmap is missing.
UniqueBitmap AfxLoadBitmap(UINT id);
