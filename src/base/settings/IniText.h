#pragma once

#include "base/settings/ProfilingImpl.h"

#include <optional>
#include <string>
#include <string_view>

namespace dxs
{

/// The text of an INI file, read once as the system's reader reads it, for one change to one section and one key in
/// it. It makes that change as the system's own writer on Windows does: a line that is not itself changed keeps its
/// bytes, with its blanks, and empty lines stay. Names compare without regard to case; lines that are added end with
/// CR LF. Where the file holds a section more than once, in any spelling (letters in another case, blanks inside the
/// brackets, text after them), the system reads the first copy alone, and so does this class.
///
/// Like the system, it takes a file that begins with a byte-order mark for UTF-8 or UTF-16 (in either byte order), and
/// any other for the ANSI code page, as the names and values given to it are. A change returns false, and leaves the
/// text as it was, where this class cannot be sure to read the file as every system does: bytes that do not come back
/// unchanged from that encoding, a NUL, a name with blanks at either end, or a name that the file gives another only by
/// the case of a letter outside ASCII.
class IniText
{
public:
    enum class Encoding
    {
        Ansi,
        Utf8,
        Utf16,
        Utf16BigEndian,
    };

    explicit IniText(std::string_view fileBytes, std::string_view section = {}, std::string_view key = {});
    /// The text in the file's encoding.
    [[nodiscard]] std::string FileBytes() const;

    /// Whether the system's writer would leave the text as it is: it drops empty lines, blanks around names and values,
    /// NULs and what follows them, empty section names and a second line in a row without a key name, and ends each
    /// line with CR LF.
    [[nodiscard]] bool IsInSystemForm() const { return m_isInSystemForm; }
    /// Whether the system's reader gives every value and line as before once the system's writer has written the text
    /// anew in its own form. Not where that form would move the lines below a header without a name into the section
    /// before it, lose a blank that a NUL now keeps at the end of a name or value, drop or keep a line whose name
    /// begins with a NUL, or begin a text without a byte-order mark with the bytes of one.
    [[nodiscard]] bool IsReadAlikeInSystemForm() const { return m_isReadAlikeInSystemForm; }

    /// The changes, of the section and key given; after one has succeeded, the others return false.
    /// Replaces the key's line, else adds one after the last line of the section, else adds the section at the end.
    [[nodiscard]] bool SetValue(std::string_view value);
    [[nodiscard]] bool RemoveValue();
    /// Removes the section's header and every line up to the next header.
    [[nodiscard]] bool RemoveSection();
    /// Replaces the section by the lines as they are, at the end of the text; where the text holds the section twice,
    /// in the place of the first copy, since a new one at the end would be hidden by the second.
    [[nodiscard]] bool ReplaceSection(const StringList& lines);

private:
    /// Where a line stands: its text runs from `begin` to `end`, and the next line starts at `next`.
    struct Line
    {
        std::size_t begin;
        std::size_t end;
        std::size_t next;
    };
    /// The first copy of the section: its header line (none for the lines before the first header), the lines below
    /// it, up to the next header or the end of the text, and of those the line of the key.
    struct Section
    {
        std::size_t begin;
        std::size_t bodyBegin;
        std::size_t bodyEnd;
        /// Where the line after the last line that is not empty starts.
        std::size_t afterLastLine;
        std::optional<Line> key;
        bool isHeldTwice = false;
    };

    Line LineAt(std::size_t position) const;
    std::wstring_view Content(const Line& line) const;
    /// What the walk over the lines carries from one line to the next.
    struct Walk
    {
        /// In the first copy of the section.
        bool isInSection;
        bool followsNameless = false;
        bool isBelowNamelessHeader = false;
        /// The first line that is not empty.
        bool isFirstLine = true;
    };

    /// The one walk over the lines, which learns all that the other operations need.
    void Read();
    /// Of a line that is not empty.
    void ReadHeader(const Line& line, std::wstring_view content, Walk& walk);
    void ReadKeyLine(const Line& line, std::wstring_view content, Walk& walk);
    bool CanChange() const { return m_isSure && !m_isChanged; }
    /// Inserts whole lines at a position where a line starts or the text ends.
    void InsertLines(std::size_t position, std::wstring lines);
    /// A name or value as the system takes it from the caller.
    static std::wstring Held(std::string_view text);
    std::wstring Decode(std::string_view fileBytes) const;

    Encoding m_encoding = Encoding::Ansi;
    /// The text as the system's reader holds it, in UTF-16, which keeps every code unit of a UTF-16 file.
    std::wstring m_text;
    std::wstring m_sectionName;
    std::wstring m_keyName;

    std::optional<Section> m_section;
    bool m_isInSystemForm = true;
    bool m_isReadAlikeInSystemForm = true;
    /// Whether the text can be changed as every system reads it.
    bool m_isSure = false;
    bool m_isChanged = false;
};

} // namespace dxs
