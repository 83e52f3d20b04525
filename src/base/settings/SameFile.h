#pragma once

// Whether two paths lead to one file, as the system finds files.

#include "base/StringBase.h"
#include "framework/Win32.h"

#include <functional>
#include <optional>
#include <string>

namespace dxs
{

/// What the system tells an existing file or folder by, whichever path led to it.
struct FileIdentity
{
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file or folder of that name, or nothing where none can be opened.
using FileIdentityReader = std::function<std::optional<FileIdentity>(const std::string& path)>;

/// The system's, which opens the file or folder without disturbing anybody's use of it.
std::optional<FileIdentity> ReadFileIdentity(const std::string& path);

/// Whether two full paths lead to one file. Windows follows each as far as it exists, as the store's own file calls do,
/// so that short names, the verbatim form and links lead where they lead there; the names of what is not made yet are
/// compared as Windows compares names, without regard to case. Where the system gives no identity that tells files
/// apart, only the same full name is the same file.
bool IsSameFile(const StringBase& a, const StringBase& b, const FileIdentityReader& identityOf = ReadFileIdentity);

} // namespace dxs
