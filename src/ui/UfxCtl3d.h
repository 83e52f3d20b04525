#pragma once

// Windows NT 3.x draws flat controls unless a program loads the 3-D control library. Later systems need none of this.

#include "ui/UfxOsVersion.h"

/// Loads the library where it is needed and registers `instance` with it. Returns whether the library is in use.
bool UfxCtl3dRegister(HINSTANCE instance, CUfxOsVersion os = {});

/// Undoes UfxCtl3dRegister.
void UfxCtl3dUnregister(HINSTANCE instance);

/// Whether dialogs have the 3-D look, from the system or from the library.
bool UfxHas3dLook(CUfxOsVersion os = {});
