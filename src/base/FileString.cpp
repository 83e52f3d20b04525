#include "base/FileString.h"

#include "base/SharedState.h"
#include "base/StringTokenizer.h"
#include "framework/SystemPaths.h"
#include "framework/Text.h"
#include "framework/Win32.h"

#include <optional>
#include <string>
#include <string_view>

namespace dxs
{

namespace
{

constexpr std::size_t kNotFound = std::string_view::npos;
constexpr std::string_view kNetworkPrefix = "\\\\";
constexpr std::size_t kDriveLength = 2;

DXS_SHARED_STATE const StringBase g_separators = "\\/";

bool IsSeparator(char character)
{
    return FileString::Separators().find(character) != kNotFound;
}

/// The "X:" that the path begins with, if any.
std::string_view DriveOf(std::string_view path)
{
    return path.size() >= kDriveLength && path[1] == ':' ? path.substr(0, kDriveLength) : std::string_view();
}

std::size_t FindExtensionDot(std::string_view path)
{
    const std::size_t position = path.find_last_of(".\\/");
    return position != kNotFound && path[position] == '.' ? position : kNotFound;
}

std::optional<DWORD> AttributesOf(const FileString& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? std::nullopt : std::optional(attributes);
}

/// `path` as seen from `folder`; unchanged when it lies elsewhere. Both come without their drive.
std::string_view RelativeTo(std::string_view folder, std::string_view path, bool belowRoot)
{
    // A bare "X:" names the current folder of its drive.
    if (path.empty())
        return ".";
    if (!EqualsNoCase(path.substr(0, folder.size()), folder))
        return path;
    const std::string_view below = path.substr(folder.size());
    if (below.find_first_not_of(FileString::Separators()) == kNotFound)
        return ".";
    if (below.starts_with('\\'))
        return below.substr(1);
    return folder == "\\" && belowRoot ? below : path;
}

std::string Shorten(std::string_view path, std::size_t maxLength)
{
    std::size_t start = 0;
    while (maxLength != FileString::kUnlimited && path.size() - start > maxLength)
    {
        const std::size_t next = path.find('\\', start + 1);
        if (next == kNotFound)
            break;
        start = next;
    }
    return std::string(start == 0 ? "" : "\\...").append(path.substr(start));
}

} // namespace

const StringBase& FileString::Separators()
{
    return g_separators;
}

bool FileString::IsAbsolute() const
{
    return starts_with(kNetworkPrefix) || starts_with("//") || !DriveOf(*this).empty();
}

bool FileString::FileExists() const
{
    const auto attributes = AttributesOf(*this);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileString::DirectoryExists() const
{
    const auto attributes = AttributesOf(*this);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void FileString::MakeFullPath()
{
    const CString fullPath = QueryText([this](DWORD size, char* buffer) {
        return empty() ? ::GetCurrentDirectoryA(size, buffer) : ::GetFullPathNameA(c_str(), size, buffer, nullptr);
    });
    if (!fullPath.empty())
        assign(fullPath);
}

FileString FileString::GetFullPath() const
{
    FileString path = *this;
    path.MakeFullPath();
    return path;
}

FileString FileString::GetDirectory() const
{
    FileString folder = GetFullPath();
    if (!empty())
    {
        const std::size_t separator = folder.find_last_of(Separators());
        folder.resize(separator == kNotFound ? 0 : separator);
    }
    return folder;
}

FileString FileString::GetName(bool withExtension) const
{
    const std::size_t separator = find_last_of(Separators());
    FileString name(substr(separator == kNotFound ? 0 : separator + 1));
    if (!withExtension)
        name.RemoveExtension();
    return name;
}

StringBase FileString::GetDrive() const
{
    if (!DriveOf(*this).empty())
        return Left(kDriveLength);
    if (starts_with(kNetworkPrefix))
    {
        if (const std::size_t serverEnd = find('\\', kNetworkPrefix.size()); serverEnd != kNotFound)
            return Left(serverEnd);
    }
    return GetDirectory();
}

StringBase FileString::GetExtension() const
{
    const std::size_t dot = FindExtensionDot(*this);
    return dot == kNotFound ? StringBase() : Right(size() - dot - 1);
}

void FileString::RemoveExtension()
{
    if (const std::size_t dot = FindExtensionDot(*this); dot != kNotFound)
        resize(dot);
}

void FileString::SetExtension(const StringBase& extension)
{
    RemoveExtension();
    if (!extension.starts_with('.'))
        push_back('.');
    append(extension);
}

void FileString::Append(const StringBase& part)
{
    if (!empty() && !part.empty())
    {
        if (IsSeparator(back()) && IsSeparator(part.front()))
            pop_back();
        else if (!IsSeparator(back()) && !IsSeparator(part.front()))
            push_back('\\');
    }
    append(part);
}

std::vector<StringBase> FileString::Split() const
{
    std::vector<StringBase> components;
    for (StringTokenizer tokenizer(GetFullPath(), Separators()); !tokenizer.AtEnd();)
        components.push_back(tokenizer.NextToken());
    return components;
}

StringBase FileString::GetDisplayText(std::size_t maxLength, PathDisplay flags) const
{
    const bool relative = HasAny(flags, PathDisplay::Relative);
    if (empty())
        return relative ? "<none>" : "";

    std::string drive = ToUpper(DriveOf(*this));
    std::string_view rest = std::string_view(*this).substr(drive.size());
    if (relative && !starts_with(kNetworkPrefix) && !starts_with('/'))
    {
        FileString folder = FileString().GetFullPath();
        if (EqualsNoCase(drive, DriveOf(folder)))
            drive.clear();
        // Windows resolves "X:." to the current folder that it keeps for that drive.
        if (!drive.empty())
            folder = FileString(drive + '.').GetFullPath();
        const bool belowRoot = drive.empty() || HasAny(flags, PathDisplay::BelowAnyRoot);
        rest = RelativeTo(std::string_view(folder).substr(DriveOf(folder).size()), rest, belowRoot);
    }

    const std::string text = drive + Shorten(rest, maxLength);
    const bool quoted = find(' ') != kNotFound && !HasAny(flags, PathDisplay::NoQuotes);
    return quoted ? '"' + text + '"' : text;
}

} // namespace dxs
