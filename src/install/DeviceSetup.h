#pragma once

// What Windows keeps about the product's Plug and Play devices. The removals pass over every failure, and touch
// nothing of other makers.

#include "framework/Text.h"
#include "ui/UfxOsVersion.h"

/// Deletes the registry keys of the product's two device classes.
void DeleteDeviceClassKeys(CUfxOsVersion os = {});

/// Deletes the product's INF files, also the copies that Windows has made under names of its own.
void RemoveOemInfFiles(CUfxOsVersion os = {});

/// Whether a device with this description is one of the product's.
bool IsOwnDevice(std::string_view description);
