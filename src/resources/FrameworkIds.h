#pragma once

// The window layer.

#define IDR_MANIFEST 123

#define ID_CONTEXT_HELP 57669
#define ID_HELP 57670

#define IDS_WHATS_THIS 55330
#define IDS_HELP_FAILED 61703
#define IDS_INTERNAL_FAILURE 61704
