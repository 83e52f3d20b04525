#pragma once

// Paths and folders. Backslash and slash both separate. No function changes its argument: the result is returned.

#include "framework/Flags.h"
#include "framework/Text.h"
#include "framework/Win32.h"

#include <cstddef>
#include <string_view>

/// The parts of "C:\a\b.txt": "C:", "\a\", "b" and ".txt". The drive of a network path is "\\server\share"; that of a
/// relative path is its first folder.
enum class UfxPathPart : UINT
{
    None = 0,
    Extension = 0x1,
    Name = 0x2,
    Folder = 0x4,
    Drive = 0x8,
    FileName = Name | Extension,
    Location = Drive | Folder,
    AllButExtension = Drive | Folder | Name,
};
DECLARE_FLAGS(UfxPathPart);

enum class UfxPathDisplay : UINT
{
    None = 0,
    Relative = 0x200, ///< Relative to the current folder; an empty path shows as "<none>".
    NoQuotes = 0x400, ///< No quotes around a path that contains a blank.
};
DECLARE_FLAGS(UfxPathDisplay);

/// The size of a path buffer, the terminating zero included.
constexpr std::size_t UfxMaxPath()
{
    return MAX_PATH;
}

/// Whether a path of `length` characters fits into such a buffer.
constexpr bool UfxFitsPath(std::size_t length)
{
    return length < UfxMaxPath();
}

constexpr bool UfxIsSeparator(char character)
{
    return character == '\\' || character == '/';
}

bool UfxFileExists(const CString& path);
bool UfxFolderExists(const CString& path);

/// Where the first of the selected parts begins.
std::size_t UfxFindPathPart(std::string_view path, UfxPathPart parts);

/// The piece of `path` from the first to the last selected part. A piece that ends with the folder loses its final
/// separator, unless the folder is the root.
std::string_view UfxGetPathPart(std::string_view path, UfxPathPart parts);

/// A copy of what UfxGetPathPart selects.
[[nodiscard]] CString UfxExtractPath(std::string_view path, UfxPathPart parts);

/// `path`, a backslash unless `path` is empty or ends with a separator, and `part`.
[[nodiscard]] CString UfxAppendPath(std::string_view path, std::string_view part);

/// `path`, followed by `extension` (which brings its own dot) when its last component has no dot.
[[nodiscard]] CString UfxSetDefaultExtension(std::string_view path, std::string_view extension);

/// A relative `path` completed with the folder `base`, by text alone. Raises IDS_ERR_BAD_PATH when the result would be
/// too long, and CMemoryException when `base` is.
[[nodiscard]] CString UfxMakeAbsolutePath(std::string_view path, std::string_view base);

/// The full form of `path`; `path` itself when Windows cannot give one.
[[nodiscard]] CString UfxMakeFullPath(const CString& path);

inline constexpr std::size_t kUfxWholePath = 0;
inline constexpr std::size_t kUfxLongPath = 512;

/// The form in which messages show a path. Beyond `maxLength`, leading folders give way to "\...".
CString UfxDisplayPath(std::string_view path, std::size_t maxLength = kUfxWholePath,
                       UfxPathDisplay flags = UfxPathDisplay::Relative);

// These give an empty text when Windows has no answer.
CString UfxGetWindowsDir();
CString UfxGetSystemDir();
CString UfxGetModuleFileName(HMODULE module);
CString UfxGetComputerPath(bool withBackslashes);

/// Creates every missing folder of `path`. Raises CUfxFileException unless `path` is a folder afterwards.
void UfxCreateFolders(const CString& path);

/// Creates an empty file with a new name in `folder` and returns its path. Raises CUfxFileException.
[[nodiscard]] CString UfxMakeTempFile(const CString& folder);

/// A form of `path` that is safe in a command line: quoted where it has to be, or before Windows 2000 the short form.
[[nodiscard]] CString UfxShortPathIfNeeded(const CString& path);
