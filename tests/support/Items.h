#pragma once

#include "framework/WindowRef.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace test
{

/// One row of a list box, combo box, tab control or tree.
struct Item
{
    std::string text;
    bool selected = false;
    std::string path{}; ///< "/Desktop/Network" in a tree, else "/" and the text.
    std::size_t depth = 0;
    HTREEITEM node = nullptr;
};

bool IsOfClass(HWND window, std::string_view className);

std::string ReadNodeText(WindowRef tree, HTREEITEM node);

/// All rows from top to bottom. Raises DriverError for a control that has none.
std::vector<Item> ReadItems(WindowRef control);

} // namespace test
