#include "panel/ThisApiInfo.h"

#include "base/Exception.h"
#include "resources/ErrorIds.h"
#include "resources/PanelIds.h"

namespace
{

constexpr zks::VersionWord kLeastVersion = zks::api::MakeVersion(2, 31);

} // namespace

bool ThisApiInfo::QueryApiVersion()
{
    if (m_libraryVersion == 0)
        m_libraryVersion = zks::QueryVersion(zks::api::kLibraryHandle);
    return m_libraryVersion != 0;
}

bool ThisApiInfo::IsApiPresent()
{
    return QueryApiVersion() && LoadDriverVersion() != 0;
}

ApiCheck ThisApiInfo::CheckApiLibrary(const ScanUser& user, const std::function<bool()>& lastScanFailed)
{
    try
    {
        RequireComponents();
    }
    catch (const dxs::Exception& error)
    {
        user.ReportError(error);
        return ApiCheck::NeedsInstallation;
    }

    if (!lastScanFailed())
        return ApiCheck::Passed;
    user.Tell(dxs::StringBase::FromId(IDS_LAST_SCAN_FAILED));
    return ApiCheck::LastScanFailed;
}

void ThisApiInfo::RequireComponents()
{
    const auto library = dxs::StringBase::FromId(IDS_API_LIBRARY_NAME);
    if (!QueryApiVersion())
        throw dxs::FileException(IDS_ERR_FILE_NOT_FOUND, library);
    if (m_libraryVersion < kLeastVersion)
    {
        throw dxs::Exception(IDS_ERR_FILE_VERSION_TOO_OLD, zks::FormatVersion(m_libraryVersion),
                             zks::FormatVersion(kLeastVersion), {}, library);
    }

    // Boxes on servers need no local driver.
    if (LoadDriverVersion() != 0)
        RequireDriverVersion(kLeastVersion);
}
