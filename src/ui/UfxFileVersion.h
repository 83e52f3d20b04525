#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"
#include "ui/UfxExeType.h"
#include "ui/UfxFile.h"
#include "ui/UfxVersion.h"
#include "ui/UfxVersionResource.h"

#include <optional>
#include <string_view>

/// Whether a file without a version of its own gets the hour and minute of its last change as one.
enum class UfxDateAsVersion : bool
{
    Refused,
    Allowed,
};

/// The version of one file: from its version resource, else from a marker among its bytes, else from its date.
/// Everything is read on first use and then kept; the file is open only meanwhile.
class CUfxFileVersion
{
public:
    /// The language block of the product's version resources: US English in the Western code page.
    static constexpr std::string_view kEnglishBlock = "040904E4";

    /// `markerNames` are separated by tabs and tried in order.
    explicit CUfxFileVersion(CString path, CString markerNames = {},
                             UfxDateAsVersion dateAsVersion = UfxDateAsVersion::Refused);

    /// Raises IDS_ERR_FILE_CORRUPT when there is no version to be had, and the errors of CUfxFile.
    const UfxVersion& Read();

    /// Takes date and version, as far as they are still unknown, from the time of the file's last change.
    void ReadFileDate();

    struct MarkerName
    {
        int number; ///< Counted from 1.
        CString name;
    };

    /// Takes date and version, as far as they are still unknown, from the first of the named markers that the file has.
    std::optional<MarkerName> ReadMarkerVersion();

    /// Known once a marker or the file's date has been read.
    const std::optional<UfxDate>& GetDate() const { return m_date; }

    /// A text of the version resource. Raises IDS_ERR_FILE_READ when it is not there.
    CString QueryString(std::string_view key, std::string_view language = kEnglishBlock);

    /// The versions that the file's language modules may have: from its "DaxoLangVersion" up to its own.
    UfxVersionRange GetLanguageVersion();

    bool IsInRange(const UfxVersionRange& range);

    /// -1, 0 or 1 as this file is older than, as old as or newer than `other`.
    int Compare(CUfxFileVersion& other);

    CString Format() { return Read().Format(); }

    const UfxExeType& GetExeType();

private:
    CUfxVersionResource& GetResource();
    /// Fills in what is still unknown.
    void Complete(const UfxDate& date, const UfxVersion& version);
    /// Completes the record from the first whole marker of that name in the open file, if it has one.
    bool FindMarker(CUfxFile& file, std::string_view name);
    bool HasOwnVersion() const;

    CString m_path;
    CString m_markerNames;
    UfxDateAsVersion m_dateAsVersion;
    std::optional<CUfxVersionResource> m_resource;
    bool m_hasMarker = false;
    std::optional<UfxVersion> m_version;
    std::optional<UfxDate> m_date;
    std::optional<FILETIME> m_lastWrite;
    std::optional<UfxExeType> m_exeType;
};
