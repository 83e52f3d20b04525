#pragma once

#include "ui/UfxFile.h"

/// Whether the open file is a PE or NE executable in which the way to the version resource is missing or leads out of
/// the file. The system's version functions may follow that way unchecked.
bool LacksSoundVersionResource(CUfxFile& file);
