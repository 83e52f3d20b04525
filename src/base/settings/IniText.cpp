#include "base/settings/IniText.h"

#include "base/settings/ProfilingIniBase.h"
#include "framework/CodePage.h"
#include "framework/Win32.h"

#include <algorithm>
#include <cstring>

namespace dxs
{
namespace
{

constexpr std::wstring_view kNewLine = L"\r\n";
/// The system's reader ends a line at either, alone or in a pair.
constexpr std::wstring_view kLineEnds = L"\r\n";
/// What the system's reader takes for blanks; Ctrl+Z ends files copied from old media.
constexpr std::wstring_view kBlanks = L"\t\n\v\f\r\x1A ";
constexpr std::wstring_view kHeaderBrackets = L"[]";
constexpr wchar_t kKeySeparator = kIniKeySeparator;
/// The system keeps names and values as C strings.
constexpr wchar_t kEndOfText = L'\0';
constexpr wchar_t kLastAscii = 0x7F;

struct EncodingMark
{
    IniText::Encoding encoding;
    std::string_view mark;
};

/// In the order in which the system tries them.
constexpr EncodingMark kEncodingMarks[] = {
    {IniText::Encoding::Utf8, "\xEF\xBB\xBF"},
    {IniText::Encoding::Utf16, "\xFF\xFE"},
    {IniText::Encoding::Utf16BigEndian, "\xFE\xFF"},
};

std::string_view MarkOf(IniText::Encoding encoding)
{
    for (const auto& [candidate, mark] : kEncodingMarks)
    {
        if (candidate == encoding)
            return mark;
    }
    return {};
}

constexpr unsigned kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;

wchar_t SwapBytes(wchar_t unit)
{
    return static_cast<wchar_t>(((unit & kByteMask) << kByteBits) | ((unit >> kByteBits) & kByteMask));
}

std::wstring_view TrimBlanks(std::wstring_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::wstring_view TrimLeadingBlanks(std::wstring_view text)
{
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::wstring_view UpToEndOfText(std::wstring_view name)
{
    return name.substr(0, name.find(kEndOfText));
}

/// A line is a header only with a closing bracket; without one, the system reads it as a key of the section before.
bool IsHeader(std::wstring_view line)
{
    line = TrimBlanks(line);
    return line.starts_with(kHeaderBrackets.front()) && line.find(kHeaderBrackets.back(), 1) != line.npos;
}

/// The name between the opening bracket and the last closing one, without blanks.
std::wstring_view HeaderText(std::wstring_view line)
{
    line = TrimBlanks(line);
    return TrimBlanks(line.substr(1, line.rfind(kHeaderBrackets.back()) - 1));
}

/// The name before the equals sign, or the whole line when it has none, without blanks.
std::wstring_view KeyText(std::wstring_view line)
{
    line = TrimBlanks(line);
    return TrimBlanks(line.substr(0, line.find(kKeySeparator)));
}

wchar_t AsciiLower(wchar_t character)
{
    return character >= L'A' && character <= L'Z' ? static_cast<wchar_t>(character - L'A' + L'a') : character;
}

/// Wine folds the case of ASCII letters only, Windows that of every letter.
bool EqualsAsciiNoCase(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

bool EqualsAnyCase(std::wstring_view a, std::wstring_view b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

/// Whether a NUL, which ends the name or value that it stands in, keeps a blank before it that the system's writer
/// would write at the end of that name or value, and its reader then drop.
bool KeepsABlankBeforeEndOfText(std::wstring_view line)
{
    for (std::size_t end = line.find(kEndOfText); end != line.npos; end = line.find(kEndOfText, end + 1))
    {
        if (end > 0 && kBlanks.find(line[end - 1]) != kBlanks.npos)
            return true;
    }
    return false;
}

} // namespace

IniText::IniText(std::string_view fileBytes)
{
    for (const auto& [encoding, mark] : kEncodingMarks)
    {
        if (fileBytes.starts_with(mark))
        {
            m_encoding = encoding;
            break;
        }
    }
    m_text = Decode(fileBytes);
    m_isExact = FileBytes() == fileBytes;
}

std::string IniText::FileBytes() const
{
    std::string bytes(MarkOf(m_encoding));
    switch (m_encoding)
    {
    case Encoding::Ansi:
        return bytes + Narrow(m_text, CP_ACP);
    case Encoding::Utf8:
        return bytes + Narrow(m_text, CP_UTF8);
    case Encoding::Utf16:
    case Encoding::Utf16BigEndian:
        for (wchar_t unit : m_text)
        {
            if (m_encoding == Encoding::Utf16BigEndian)
                unit = SwapBytes(unit);
            bytes.append(reinterpret_cast<const char*>(&unit), sizeof unit);
        }
        return bytes;
    }
    return bytes;
}

bool IniText::IsInSystemForm() const
{
    bool followsNameless = false;
    for (Line line = LineAt(0); line.begin < m_text.size(); line = LineAt(line.next))
    {
        const std::wstring_view lineEnd = std::wstring_view(m_text).substr(line.end, line.next - line.end);
        const std::wstring_view content = Content(line);
        if ((!lineEnd.empty() && lineEnd != kNewLine) || content.empty() || content.find(kEndOfText) != content.npos ||
            TrimBlanks(content).size() != content.size())
            return false;
        if (IsHeader(content))
        {
            // The writer leaves out the header of an empty name, so that its keys join the section before.
            const std::wstring_view name = HeaderText(content);
            if (name.empty() || name.size() + kHeaderBrackets.size() != content.size())
                return false;
            followsNameless = false;
            continue;
        }
        const std::size_t separator = content.find(kKeySeparator);
        if (separator != content.npos)
        {
            const std::wstring_view value = content.substr(separator + 1);
            if (KeyText(content).size() != separator || TrimLeadingBlanks(value).size() != value.size())
                return false;
        }
        // The reader drops a second line in a row without a key name.
        const bool isNameless = UpToEndOfText(KeyText(content)).empty();
        if (isNameless && followsNameless)
            return false;
        followsNameless = isNameless;
    }
    return true;
}

bool IniText::IsReadAlikeInSystemForm() const
{
    bool isBelowNamelessHeader = false;
    bool isFirstLine = true;
    for (Line line = LineAt(0); line.begin < m_text.size(); line = LineAt(line.next))
    {
        const std::wstring_view content = TrimBlanks(Content(line));
        if (content.empty())
            continue;
        if (KeepsABlankBeforeEndOfText(content))
            return false;
        if (IsHeader(content))
        {
            isBelowNamelessHeader = UpToEndOfText(HeaderText(content)).empty();
            isFirstLine = false;
            continue;
        }
        // Below a header without a name, the lines would join the section before. A name that begins with a NUL is
        // empty, and the reader keeps such a line where the system's form would drop it or the line after it. Bytes
        // outside ASCII at the start of the system's form may be read as a byte-order mark.
        if (isBelowNamelessHeader || content.front() == kEndOfText ||
            (isFirstLine && m_encoding == Encoding::Ansi && content.front() > kLastAscii))
            return false;
        isFirstLine = false;
    }
    return true;
}

bool IniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::wstring sectionName = Held(section);
    const std::wstring keyName = Held(key);
    if (!IsSureOf(sectionName, keyName))
        return false;
    // The system's writer drops the blanks before a value.
    const std::wstring heldValue(TrimLeadingBlanks(Held(value)));

    const auto found = FindSection(sectionName);
    if (!found)
    {
        InsertLines(m_text.size(), kHeaderBrackets.front() + sectionName + kHeaderBrackets.back() +
                                       std::wstring(kNewLine) + keyName + kKeySeparator + heldValue +
                                       std::wstring(kNewLine));
        return true;
    }
    if (const auto keyLine = FindKey(*found, keyName))
    {
        // The key keeps the name that the file gives it.
        const std::wstring line = std::wstring(KeyText(Content(*keyLine))) + kKeySeparator + heldValue;
        m_text.replace(keyLine->begin, keyLine->end - keyLine->begin, line);
        return true;
    }

    // A new key follows the last line that is not empty, as on Windows.
    std::size_t after = found->bodyBegin;
    for (Line current = LineAt(after); current.begin < found->bodyEnd; current = LineAt(current.next))
    {
        if (!TrimBlanks(Content(current)).empty())
            after = current.next;
    }
    InsertLines(after, keyName + kKeySeparator + heldValue + std::wstring(kNewLine));
    return true;
}

bool IniText::RemoveValue(std::string_view section, std::string_view key)
{
    const std::wstring sectionName = Held(section);
    const std::wstring keyName = Held(key);
    if (!IsSureOf(sectionName, keyName))
        return false;
    if (const auto found = FindSection(sectionName))
    {
        if (const auto keyLine = FindKey(*found, keyName))
            m_text.erase(keyLine->begin, keyLine->next - keyLine->begin);
    }
    return true;
}

bool IniText::RemoveSection(std::string_view section)
{
    const std::wstring sectionName = Held(section);
    if (sectionName.empty() || !IsSureOf(sectionName, {}))
        return false;
    if (const auto found = FindSection(sectionName))
        m_text.erase(found->begin, found->bodyEnd - found->begin);
    return true;
}

bool IniText::ReplaceSection(std::string_view section, const StringList& lines)
{
    const std::wstring sectionName = Held(section);
    if (sectionName.empty() || !IsSureOf(sectionName, {}))
        return false;
    std::wstring body;
    for (const StringBase& line : lines)
        body.append(Held(line)).append(kNewLine);
    const auto found = FindSection(sectionName);
    if (found && FindSection(sectionName, found->bodyEnd))
    {
        m_text.replace(found->bodyBegin, found->bodyEnd - found->bodyBegin, body);
        return true;
    }
    if (found)
        m_text.erase(found->begin, found->bodyEnd - found->begin);
    InsertLines(m_text.size(),
                kHeaderBrackets.front() + sectionName + kHeaderBrackets.back() + std::wstring(kNewLine) + body);
    return true;
}

IniText::Line IniText::LineAt(std::size_t position) const
{
    const std::size_t end = std::min(m_text.find_first_of(kLineEnds, position), m_text.size());
    if (m_text.compare(end, kNewLine.size(), kNewLine) == 0)
        return {position, end, end + kNewLine.size()};
    return {position, end, std::min(end + 1, m_text.size())};
}

std::wstring_view IniText::Content(const Line& line) const
{
    return std::wstring_view(m_text).substr(line.begin, line.end - line.begin);
}

std::optional<IniText::Section> IniText::FindSection(std::wstring_view name, std::size_t from) const
{
    // The lines before the first header form a section without a name, which hides any later one.
    std::optional<Section> found;
    if (name.empty())
        found = Section{0, 0, m_text.size()};
    for (Line line = LineAt(from); line.begin < m_text.size(); line = LineAt(line.next))
    {
        const std::wstring_view content = Content(line);
        if (!IsHeader(content))
            continue;
        if (found)
        {
            found->bodyEnd = line.begin;
            return found;
        }
        if (!name.empty() && EqualsAsciiNoCase(UpToEndOfText(HeaderText(content)), name))
            found = Section{line.begin, line.next, m_text.size()};
    }
    return found;
}

std::optional<IniText::Line> IniText::FindKey(const Section& section, std::wstring_view key) const
{
    for (Line line = LineAt(section.bodyBegin); line.begin < section.bodyEnd; line = LineAt(line.next))
    {
        const std::wstring_view content = Content(line);
        if (!TrimBlanks(content).empty() && EqualsAsciiNoCase(UpToEndOfText(KeyText(content)), key))
            return line;
    }
    return std::nullopt;
}

bool IniText::IsSureOf(std::wstring_view section, std::wstring_view key) const
{
    // Whether every system reads a NUL as Wine does cannot be shown.
    if (!m_isExact || m_text.find(kEndOfText) != m_text.npos || TrimBlanks(section).size() != section.size() ||
        TrimBlanks(key).size() != key.size())
        return false;
    for (Line line = LineAt(0); line.begin < m_text.size(); line = LineAt(line.next))
    {
        const std::wstring_view content = Content(line);
        const bool isHeader = IsHeader(content);
        const std::wstring_view name = UpToEndOfText(isHeader ? HeaderText(content) : KeyText(content));
        const std::wstring_view wanted = isHeader ? section : key;
        if (!EqualsAsciiNoCase(name, wanted) && EqualsAnyCase(name, wanted))
            return false;
    }
    return true;
}

void IniText::InsertLines(std::size_t position, std::wstring lines)
{
    // The last line of a file may lack its line end.
    if (position > 0 && kLineEnds.find(m_text[position - 1]) == kLineEnds.npos)
        lines.insert(0, kNewLine);
    m_text.insert(position, lines);
}

std::wstring IniText::Held(std::string_view text)
{
    return Widen(text.substr(0, text.find('\0')), CP_ACP);
}

std::wstring IniText::Decode(std::string_view fileBytes) const
{
    fileBytes.remove_prefix(MarkOf(m_encoding).size());
    switch (m_encoding)
    {
    case Encoding::Ansi:
        return Widen(fileBytes, CP_ACP);
    case Encoding::Utf8:
        return Widen(fileBytes, CP_UTF8);
    case Encoding::Utf16:
    case Encoding::Utf16BigEndian:
        break;
    }
    std::wstring wide(fileBytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), fileBytes.data(), wide.size() * sizeof(wchar_t));
    if (m_encoding == Encoding::Utf16BigEndian)
        std::ranges::transform(wide, wide.begin(), SwapBytes);
    return wide;
}

} // namespace dxs
