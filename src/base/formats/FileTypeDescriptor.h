#pragma once

#include "base/StringBase.h"
#include "framework/Flags.h"
#include "framework/Win32.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dxs
{

enum class FileTypeFlags : std::uint32_t
{
    None = 0,
    GuidOptional = 0x1,  ///< A file that carries no GUID is accepted.
    TextMustMatch = 0x2, ///< The specification text of a file, if it has one, must be exactly the descriptor's.
};
DECLARE_FLAGS(FileTypeFlags);

/// The version of a file format. The minor part is a number of its own: 5.1 is shown as "5.01" and lies below 5.10.
struct FormatVersion
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;

    auto operator<=>(const FormatVersion&) const = default;
};

/// What a control file or a container file must announce in its header to be of one type.
struct FileTypeDescriptor
{
    FileTypeFlags flags = FileTypeFlags::None;
    /// The specification text; empty for none. Its characters must outlive the descriptor.
    std::string_view text = {};
    std::optional<GUID> fileType = {};
    /// Written into new files, and the highest version that a reader accepts.
    FormatVersion version = {};
    FormatVersion minimum = {};

    bool RequiresGuid() const;
    bool AcceptsGuid(const GUID& guid) const;
    bool AcceptsText(std::string_view specification) const;
    /// Raises IDS_ERR_FILE_VERSION_BAD above the range and IDS_ERR_FILE_VERSION_TOO_OLD below it.
    void CheckVersion(FormatVersion found) const;
};

/// Such as "2.50" and "5.01".
StringBase VersionToText(FormatVersion version);

/// 8-4-4-4-12 upper-case hexadecimal digits.
StringBase GuidToText(const GUID& guid, bool braces);

} // namespace dxs
