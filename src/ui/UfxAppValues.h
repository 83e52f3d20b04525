#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"
#include "ui/UfxErrorMessage.h"
#include "ui/UfxOsVersion.h"

#include <functional>

struct UfxProductDescriptor
{
    CString company;
    CString product;
    CString shortName; ///< Names the folder of the pop-up texts inside the help file, and the default INI file.
    UINT version = 0;  ///< major * 256 + minor
};

/// What the dialog library needs to know about the program that uses it, beyond what CWinApp holds.
struct UfxAppValues
{
    UfxProductDescriptor descriptor = {"DAXO-SYSTEMS", "DAXO-KEY", "rududo32", 0x0300};
    CUfxOsVersion osVersion;

    /// The high word of every help id.
    UINT helpContextBase = 2;
    bool htmlHelp = true;

    /// Gives the help file's path, anew for each request. Unset: there is none.
    std::function<CString()> helpFilePath;

    /// Completes the name of a help file that a caller has passed in. Unset: the name is used as it is.
    std::function<CString(const CString& file, bool htmlHelp, UINT extra)> resolveHelpFile;

    /// Decides what the user sees of an error that UfxAppReportError has accepted.
    std::function<void(const CUfxException& exception, UINT minimumCode)> errorHandler =
        [](const CUfxException& exception, UINT) { UfxShowException(exception); };
};

/// The values of this process. The application changes them, if at all, before it shows a window.
UfxAppValues& UfxGetAppValues();
