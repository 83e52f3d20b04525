#pragma once

#include "ui/UfxFile.h"

/// Whether the open file lacks a version resource that the system's version functions can be given: true unless it is
/// an NE executable whose way to that resource lies whole inside the file, or a PE executable whose way from the root
/// of its resources to the version's bytes lies whole inside the raw data of the one readable section that holds the
/// root, by the only entry at each step that the system's lookup could take, and that raw data at an offset from which
/// each of the system's readers takes it. Those functions follow the way unchecked, and take more files for executables
/// than this check can follow.
bool LacksSoundVersionResource(CUfxFile& file);
