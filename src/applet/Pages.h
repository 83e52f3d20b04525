#pragma once

#include "panel/PageType.h"

#include <span>

/// Every page of the applet, in the order of the sheet's tabs.
std::span<const PageType> PageTypes();
