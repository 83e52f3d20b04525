#pragma once

#include "ui/UfxFile.h"

/// Whether the open file lacks a version resource that the system's version functions can be given: true unless it is
/// a PE or NE executable whose way to that resource lies whole inside the file. Those functions follow the way
/// unchecked, and take more files for executables than this check can follow.
bool LacksSoundVersionResource(CUfxFile& file);
