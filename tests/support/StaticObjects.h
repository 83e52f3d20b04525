#pragma once

#include "panel/DlgShowScan.h"
#include "panel/ThisApiInfo.h"
#include "panel/ThisApp.h"
#include "panel/ThisBoxTable.h"
#include "panel/ThisSettings.h"

namespace test
{

/// The application object and what it works with, wired as the applet wires its static objects, but with nobody to
/// answer a scan's questions. Only for programs that link the panel.
struct StaticObjects
{
    CDlgShowScan scanDialog;
    ThisApiInfo apiInfo;
    ThisSettings settings;
    ThisBoxTable table{scanDialog, apiInfo, settings, {}};
    CThisApp app{table, apiInfo, settings, {}};
};

} // namespace test
