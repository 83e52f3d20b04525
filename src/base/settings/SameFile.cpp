#include "base/settings/SameFile.h"

#include "framework/CodePage.h"
#include "framework/Text.h"
#include "framework/UniqueHandle.h"

namespace dxs
{
namespace
{

/// A full path as far as the system finds it: the nearest file or folder on it that exists, and the names below that.
struct FoundPath
{
    std::optional<FileIdentity> found;
    std::wstring rest;
};

/// The length of a full path's root, which the path names nothing above: a drive's root, a share, or the first name
/// after the verbatim or the device prefix; the whole path where it has none of these forms.
std::size_t RootLength(std::string_view path)
{
    constexpr std::string_view kVerbatim = R"(\\?\)";
    constexpr std::string_view kDevice = R"(\\.\)";
    constexpr std::string_view kNetwork = R"(\\)";
    constexpr std::string_view kVerbatimNetwork = R"(UNC\)";
    constexpr std::size_t kDriveRootLength = 3; // "C:\"
    // Past the name that begins there and its separator.
    const auto afterName = [path](std::size_t start) {
        const std::size_t separator = path.find('\\', start);
        return separator == std::string_view::npos ? path.size() : separator + 1;
    };
    if (path.starts_with(kVerbatim) || path.starts_with(kDevice))
    {
        const std::size_t start = kVerbatim.size();
        if (EqualsNoCase(path.substr(start, kVerbatimNetwork.size()), kVerbatimNetwork))
            return afterName(afterName(start + kVerbatimNetwork.size()));
        return afterName(start);
    }
    if (path.starts_with(kNetwork))
        return afterName(afterName(kNetwork.size()));
    if (path.size() >= kDriveRootLength && path[1] == ':' && path[2] == '\\')
        return kDriveRootLength;
    return path.size();
}

FoundPath Find(const StringBase& fullPath, const FileIdentityReader& identityOf)
{
    const std::size_t root = RootLength(fullPath);
    for (std::size_t end = fullPath.size();;)
    {
        if (std::optional<FileIdentity> identity = identityOf(fullPath.substr(0, end)))
            return {identity, Widen(std::string_view(fullPath).substr(end), CP_ACP)};
        if (end <= root)
            return {std::nullopt, Widen(fullPath, CP_ACP)};
        // The folder above keeps its separator, as the root does; the root ends in one, so the search stops there.
        end = fullPath.find_last_of('\\', end - 2) + 1;
    }
}

bool IsSameName(std::wstring_view a, std::wstring_view b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

/// Whether the system told the file by an identity of its own. Some volumes have no serial, Wine gives the root of
/// every file system without one index 1, and a redirector may report no index at all.
bool IsKnown(const std::optional<FileIdentity>& identity)
{
    return identity && identity->volume != 0 && (identity->indexHigh != 0 || identity->indexLow != 0);
}

} // namespace

std::optional<FileIdentity> ReadFileIdentity(const std::string& path)
{
    // Opened for neither reading nor writing and with every sharing, so that it disturbs nobody's use of the file; the
    // flag opens a folder too.
    const UniqueKernelHandle file(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

bool IsSameFile(const StringBase& a, const StringBase& b, const FileIdentityReader& identityOf)
{
    const FoundPath pathA = Find(a, identityOf);
    const FoundPath pathB = Find(b, identityOf);
    if (!IsKnown(pathA.found) || !IsKnown(pathB.found))
        return IsSameName(Widen(a, CP_ACP), Widen(b, CP_ACP));
    return pathA.found == pathB.found && IsSameName(pathA.rest, pathB.rest);
}

} // namespace dxs
