#pragma once

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "framework/Win32.h"

#include <compare>
#include <optional>
#include <string_view>

class CUfxFile;

/// The first two numbers of a version.
struct UfxRelease
{
    WORD major = 0;
    WORD minor = 0;

    auto operator<=>(const UfxRelease&) const = default;

    /// "5.01"
    CString Format() const;
};

struct UfxVersion
{
    WORD major = 0;
    WORD minor = 0;
    WORD build = 0;
    WORD revision = 0; ///< Also tells the stage: below 400 a pre-release, from 501 a lettered update.

    auto operator<=>(const UfxVersion&) const = default;

    UfxRelease GetRelease() const { return {major, minor}; }

    /// "3.00", "3.00c" or "3.00Beta (Level 12)".
    CString Format() const;
};

/// Both ends belong to the range.
struct UfxVersionRange
{
    UfxRelease lowest;
    UfxRelease highest;
};

struct UfxDate
{
    WORD year = 0;
    BYTE month = 0;
    BYTE day = 0;

    bool operator==(const UfxDate&) const = default;
};

enum class UfxProcessor : WORD
{
    X86,
    Mips,
    Alpha,
    PowerPc,
    SuperH,
    Arm,
    Itanium,
    X64,
    Unknown = 0xFFFF, ///< Also every file without a PE header.
};

struct UfxExeType
{
    // The type word is made of these: at most one family, one width and one role.
    static constexpr WORD kDosHeader = 0x0100;
    static constexpr WORD kOs2 = 0x0200;
    static constexpr WORD kWindows = 0x0400;
    static constexpr WORD k16Bit = 0x0020;
    static constexpr WORD k32Bit = 0x0040;
    static constexpr WORD k64Bit = 0x0060;
    static constexpr WORD kProgram = 1;
    static constexpr WORD kLibrary = 2;
    static constexpr WORD kVirtualDriver = 3;

    WORD type = 0;
    UfxProcessor processor = UfxProcessor::Unknown;
    WORD machine = 0; ///< From the PE header; 0 without one.
};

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
    bool FindMarker(CUfxFile& file, std::string_view name);
    const Bytes& LoadInformation();
    bool ReadResourceVersion();
    bool HasOwnVersion() const;

    CString m_path;
    CString m_markerNames;
    UfxDateAsVersion m_dateAsVersion;
    std::optional<Bytes> m_information; ///< Empty when the file has no version resource.
    bool m_hasMarker = false;
    std::optional<UfxVersion> m_version;
    std::optional<UfxDate> m_date;
    std::optional<FILETIME> m_lastWrite;
    std::optional<UfxExeType> m_exeType;
};
