#pragma once

#include "base/settings/ProfilingImpl.h"

#include <optional>
#include <string>
#include <string_view>

namespace dxs
{

/// The text of an INI file, changed as the system's own writer on Windows changes it: a line that is not itself
/// changed keeps its bytes, with its blanks, and empty lines stay. Names compare without regard to case; lines that are
/// added end with CR LF.
class IniText
{
public:
    /// A file that begins with the UTF-16 byte-order mark is UTF-16, any other is in the ANSI code page, as the names
    /// and values given to the operations below are.
    explicit IniText(std::string_view fileBytes);
    /// The text in the file's encoding.
    [[nodiscard]] std::string FileBytes() const;

    /// Whether the system's writer would leave the text as it is: it drops empty lines and the blanks around names and
    /// values, and ends each line with CR LF.
    [[nodiscard]] bool IsInSystemForm() const;

    /// Replaces the key's line, else adds one after the last line of the section, else adds the section at the end.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void RemoveValue(std::string_view section, std::string_view key);
    /// Removes the section's header and every line up to the next header.
    void RemoveSection(std::string_view section);
    /// Adds the section at the end of the text, with the lines as they are.
    void AppendSection(std::string_view section, const StringList& lines);

private:
    /// Where a line stands: its text runs from `begin` to `end`, and the next line starts at `next`.
    struct Line
    {
        std::size_t begin;
        std::size_t end;
        std::size_t next;
    };
    /// A section's header line and the lines below it, up to the next header or the end of the text.
    struct Section
    {
        Line header;
        std::size_t bodyEnd;
    };

    Line LineAt(std::size_t position) const;
    std::optional<Section> FindSection(std::string_view name) const;
    std::optional<Line> FindKey(const Section& section, std::string_view key) const;
    /// Inserts whole lines at a position where a line starts or the text ends.
    void InsertLines(std::size_t position, std::string lines);
    /// A name or value in the form in which the text is held.
    std::string Held(std::string_view text) const;

    /// A UTF-16 file is held as UTF-8, which every character survives.
    bool m_isWide = false;
    std::string m_text;
};

} // namespace dxs
