#pragma once

// The program's static objects that the exports work with. ThisApp() reaches the application object.

#include "panel/ExportError.h"
#include "panel/ThisComModule.h"

ExportErrorState& ThisExportErrors();
CThisComModule& ThisComModule();
