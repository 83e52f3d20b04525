#include "base/formats/FileTypeDescriptor.h"

#include "base/Exception.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"

namespace dxs
{

bool FileTypeDescriptor::RequiresGuid() const
{
    return fileType && !HasAny(flags, FileTypeFlags::GuidOptional);
}

bool FileTypeDescriptor::AcceptsGuid(const GUID& guid) const
{
    return !fileType || *fileType == guid;
}

bool FileTypeDescriptor::AcceptsText(std::string_view specification) const
{
    return !HasAny(flags, FileTypeFlags::TextMustMatch) || specification == text;
}

void FileTypeDescriptor::CheckVersion(FormatVersion found) const
{
    if (found > version)
        throw Exception(IDS_ERR_FILE_VERSION_BAD, VersionToText(found));
    if (found < minimum)
        throw Exception(IDS_ERR_FILE_VERSION_TOO_OLD, VersionToText(found), VersionToText(minimum));
}

StringBase VersionToText(FormatVersion version)
{
    return Printf("%u.%02u", version.major, version.minor);
}

StringBase GuidToText(const GUID& guid, bool braces)
{
    const auto& bytes = guid.Data4;
    return Printf("%s%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X%s", braces ? "{" : "", guid.Data1, guid.Data2,
                  guid.Data3, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                  braces ? "}" : "");
}

} // namespace dxs
