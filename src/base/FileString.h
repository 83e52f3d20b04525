#pragma once

#include "base/StringBase.h"
#include "framework/Flags.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dxs
{

/// How FileString::GetDisplayText shows a path.
enum class PathDisplay : std::uint32_t
{
    None = 0,
    Relative = 0x1,     ///< Relative to the current folder; an empty path shows as "<none>".
    NoQuotes = 0x2,     ///< No quotes around a path that contains a blank.
    BelowAnyRoot = 0x4, ///< With Relative: "D:\x" shows as "D:x" when the root is that other drive's current folder.
};
DECLARE_FLAGS(PathDisplay);

/// A Windows path in the ANSI code page. Backslash and slash both separate; only backslashes are inserted.
/// Nothing is cached, and no operation raises an error of its own.
class FileString : public StringBase
{
public:
    static constexpr std::size_t kUnlimited = 0;

    using StringBase::StringBase;
    FileString() = default;
    FileString(const StringBase& text) : StringBase(text) {}

    /// Backslash and slash.
    static const StringBase& Separators();

    /// True for a path that begins with a drive (also "C:x") or with two equal separators; false for "\x".
    bool IsAbsolute() const;
    bool FileExists() const;
    bool DirectoryExists() const;

    /// An empty path becomes the current folder. A path that Windows cannot resolve stays as it is.
    void MakeFullPath();
    FileString GetFullPath() const;

    /// The full path up to its last separator ("C:" for "C:\"); the current folder for an empty path.
    FileString GetDirectory() const;
    /// The text after the last separator.
    FileString GetName(bool withExtension = true) const;
    /// "C:" or "\\server"; the folder of a path that begins with neither.
    StringBase GetDrive() const;

    /// The text after the name's last dot.
    StringBase GetExtension() const;
    void RemoveExtension();
    /// The extension may come with or without its dot; an empty one leaves the path ending in a dot.
    void SetExtension(const StringBase& extension);

    /// Joins with exactly one separator.
    void Append(const StringBase& part);
    /// The components of the full path. A network path begins with two empty ones.
    std::vector<StringBase> Split() const;

    /// The form in which messages show a path. Leading folders give way to "\..." until the rest has at most
    /// maxLength characters; the last component is never cut.
    StringBase GetDisplayText(std::size_t maxLength = kUnlimited, PathDisplay flags = PathDisplay::Relative) const;
};

} // namespace dxs
