#include "ui/UfxPath.h"

#include "base/FileString.h"
#include "framework/SystemPaths.h"
#include "framework/WinApp.h"
#include "resources/ErrorIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxException.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::size_t kNotFound = std::string_view::npos;
constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kSeparatorsAndColon = "\\/:";

std::size_t FindShareEnd(std::string_view networkPath)
{
    constexpr int kSeparatorsUpToFolder = 4;

    int separators = 0;
    for (std::size_t i = 0; i < networkPath.size(); ++i)
    {
        if (networkPath[i] == ':')
            return i + 1;
        if (UfxIsSeparator(networkPath[i]) && ++separators == kSeparatorsUpToFolder)
            return i;
    }
    return networkPath.size();
}

std::size_t FindFolder(std::string_view path)
{
    if (path.size() > 1 && UfxIsSeparator(path[0]) && UfxIsSeparator(path[1]))
        return FindShareEnd(path);

    const std::size_t first = path.find_first_of(kSeparatorsAndColon);
    if (first == kNotFound)
        return 0;
    return path[first] == ':' ? first + 1 : first;
}

std::size_t FindName(std::string_view path)
{
    const std::size_t last = path.find_last_of(kSeparatorsAndColon);
    return last == kNotFound ? 0 : last + 1;
}

std::size_t FindExtension(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    return dot == kNotFound || dot < FindName(path) ? path.size() : dot;
}

/// Where the last of the selected parts ends.
std::size_t FindPartsEnd(std::string_view path, UfxPathPart parts)
{
    if (HasAny(parts, UfxPathPart::Extension))
        return path.size();
    if (HasAny(parts, UfxPathPart::Name))
        return FindExtension(path);
    if (!HasAny(parts, UfxPathPart::Folder))
        return FindFolder(path);

    const std::size_t end = FindName(path);
    const bool isRoot = end == FindFolder(path) + 1;
    return end > 0 && UfxIsSeparator(path[end - 1]) && !isRoot ? end - 1 : end;
}

/// How much of `folder` no ".." may take away: its drive or share, and the separator after it.
std::size_t FindRootEnd(std::string_view folder)
{
    const std::size_t drive = FindFolder(folder);
    return drive < folder.size() && UfxIsSeparator(folder[drive]) ? drive + 1 : drive;
}

/// Takes the last component off `folder`, which ends with a separator, but leaves its root.
void LeaveFolder(CString& folder)
{
    const std::size_t root = FindRootEnd(folder);
    if (folder.size() <= root)
        return;
    const std::size_t separator = folder.find_last_of(kSeparators, folder.size() - 2);
    folder.resize(separator == kNotFound || separator < root ? root : separator + 1);
}

CString AppendRelativePath(CString result, std::string_view path)
{
    // "C:" alone is the drive's current folder, to which a name is joined directly.
    const char separator = result.find('\\') == kNotFound ? '/' : '\\';
    if (!result.empty() && result.back() != separator && result.back() != ':')
        result += separator;

    while (!path.empty())
    {
        const std::string_view component = path.substr(0, path.find_first_of(kSeparators));
        const std::string_view withSeparator = path.substr(0, component.size() + 1);
        path.remove_prefix(withSeparator.size());

        if (component == "..")
            LeaveFolder(result);
        if (component != ".." && component != ".")
            result += withSeparator;
        else if (withSeparator == component && result.size() > FindRootEnd(result))
            result.pop_back();
    }
    return result;
}

} // namespace

bool UfxFileExists(const CString& path)
{
    return dxs::FileString(path).FileExists();
}

bool UfxFolderExists(const CString& path)
{
    return dxs::FileString(path).DirectoryExists();
}

std::size_t UfxFindPathPart(std::string_view path, UfxPathPart parts)
{
    if (HasAny(parts, UfxPathPart::Drive))
        return 0;
    if (HasAny(parts, UfxPathPart::Folder))
        return FindFolder(path);
    return HasAny(parts, UfxPathPart::Name) ? FindName(path) : FindExtension(path);
}

std::string_view UfxGetPathPart(std::string_view path, UfxPathPart parts)
{
    const std::size_t start = UfxFindPathPart(path, parts);
    return path.substr(start, std::max(FindPartsEnd(path, parts), start) - start);
}

CString UfxExtractPath(std::string_view path, UfxPathPart parts)
{
    return CString(UfxGetPathPart(path, parts));
}

CString UfxAppendPath(std::string_view path, std::string_view part)
{
    CString joined(path);
    if (!joined.empty() && !UfxIsSeparator(joined.back()))
        joined += '\\';
    return joined.append(part);
}

CString UfxSetDefaultExtension(std::string_view path, std::string_view extension)
{
    return CString(path).append(FindExtension(path) == path.size() ? extension : "");
}

CString UfxMakeAbsolutePath(std::string_view path, std::string_view base)
{
    CString given(path);
    if (dxs::FileString(given).IsAbsolute())
        return given;

    const bool fromRoot = !path.empty() && UfxIsSeparator(path.front());
    if (!fromRoot && base.size() > UfxMaxPath())
        throw CMemoryException();

    CString result =
        fromRoot ? UfxExtractPath(base, UfxPathPart::Drive) + given : AppendRelativePath(CString(base), path);
    if (!UfxFitsPath(result.size()))
        UfxThrowException1(IDS_ERR_BAD_PATH, given);
    return result;
}

CString UfxMakeFullPath(const CString& path)
{
    return path.empty() ? path : CString(dxs::FileString(path).GetFullPath());
}

CString UfxDisplayPath(std::string_view path, std::size_t maxLength, UfxPathDisplay flags)
{
    dxs::PathDisplay display = dxs::PathDisplay::BelowAnyRoot;
    SetFlags(display, dxs::PathDisplay::Relative, HasAny(flags, UfxPathDisplay::Relative));
    SetFlags(display, dxs::PathDisplay::NoQuotes, HasAny(flags, UfxPathDisplay::NoQuotes));
    return dxs::FileString(CString(path)).GetDisplayText(maxLength, display);
}

CString UfxGetWindowsDir()
{
    return WindowsFolder();
}

CString UfxGetSystemDir()
{
    return SystemFolder();
}

CString UfxGetModuleFileName(HMODULE module)
{
    return ModuleFileName(module);
}

CString UfxGetComputerPath(bool withBackslashes)
{
    const CString name =
        QueryText([](DWORD size, char* buffer) { return ::GetComputerNameA(buffer, &size) ? size : 0; });
    return withBackslashes && !name.empty() ? "\\\\" + name : name;
}

void UfxCreateFolders(const CString& path)
{
    DWORD lastError = ERROR_SUCCESS;
    for (std::size_t end = FindFolder(path); end != kNotFound;)
    {
        end = path.find_first_of(kSeparators, end + 1);
        if (::CreateDirectoryA(path.substr(0, end).c_str(), nullptr))
            continue;

        // Windows may refuse to create a folder that is there already, and the ones below it can still be made.
        lastError = ::GetLastError();
        if (lastError != ERROR_ALREADY_EXISTS && lastError != ERROR_ACCESS_DENIED)
            UfxThrowFileException(path, IDS_ERR_FOLDER_CREATE, lastError);
    }
    if (!UfxFolderExists(path))
        UfxThrowFileException(path, IDS_ERR_FOLDER_CREATE, lastError);
}

CString UfxMakeTempFile(const CString& folder)
{
    const CWinApp* app = AfxGetApp();
    const CString prefix = Printf("~%.3s", app ? app->GetAppName() : "");

    std::array<char, UfxMaxPath()> path{};
    if (!::GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, path.data()))
        UfxThrowFileException(folder, IDS_ERR_TEMP_FILE_CREATE);
    return path.data();
}

CString UfxShortPathIfNeeded(const CString& path)
{
    if (path.find_first_of(" /,") == kNotFound)
        return path;

    const CUfxOsVersion os = UfxGetAppValues().osVersion;
    if (os.isNT && os.version >= CUfxOsVersion::kWindows2000)
        return '"' + path + '"';
    return QueryText([&](DWORD size, char* buffer) { return ::GetShortPathNameA(path.c_str(), buffer, size); });
}
