#pragma once

#include "keyaccess/ApiInfo.h"
#include "panel/ScanUser.h"

#include <functional>

/// What stands between the user and the boxes, as far as it can be told before a scan.
enum class ApiCheck
{
    Passed = 0,
    NeedsInstallation = 108, ///< The API library is missing or too old, or the driver is too old.
    LastScanFailed = 109,
};

/// The application's knowledge of the API library and the local driver.
class ThisApiInfo : public zks::ApiInfo
{
public:
    /// Whether the API library answers. Only a positive answer is remembered.
    bool QueryApiVersion();

    /// Whether the API library and the local driver both answer: the guard before any use of the driver.
    bool IsApiPresent();

    /// Tells the user what is wrong, if anything. `lastScanFailed` asks the settings about the last run; it is called
    /// only where the components pass, since the question may write the settings.
    ApiCheck CheckApiLibrary(const ScanUser& user, const std::function<bool()>& lastScanFailed);

    /// Forgets versions and servers, because a component may have been installed, replaced or removed.
    void Forget() { *this = {}; }

private:
    void RequireComponents();

    zks::VersionWord m_libraryVersion = 0;
};
