#pragma once

// What all dialog templates share. Sizes are in dialog units: 7 at the margins, 4 between related controls, and
// buttons 50 by 14. Controls stand in reading order, each label directly before its field.

#define PAGE_WIDTH 306
#define PAGE_HEIGHT 186

#define PAGE_STYLE DS_SHELLFONT | WS_CHILD | WS_DISABLED | WS_CAPTION
#define DIALOG_STYLE DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
