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

bool IsAscii(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t unit) { return unit <= kLastAscii; });
}

/// Names that Wine takes for two and Windows for one.
bool DiffersOnlyOutsideAscii(std::wstring_view name, std::wstring_view wanted)
{
    // Folding the case keeps the length, and that of ASCII letters is the same everywhere.
    return name.size() == wanted.size() && !(IsAscii(name) && IsAscii(wanted)) && !EqualsAsciiNoCase(name, wanted) &&
           EqualsAnyCase(name, wanted);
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

IniText::IniText(std::string_view fileBytes, std::string_view section, std::string_view key)
    : m_sectionName(Held(section)), m_keyName(Held(key))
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
    m_isSure = FileBytes() == fileBytes && TrimBlanks(m_sectionName).size() == m_sectionName.size() &&
               TrimBlanks(m_keyName).size() == m_keyName.size();
    Read();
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

bool IniText::SetValue(std::string_view value)
{
    if (!CanChange())
        return false;
    m_isChanged = true;
    // The system's writer drops the blanks before a value.
    const std::wstring heldValue(TrimLeadingBlanks(Held(value)));
    const std::wstring line = m_keyName + kKeySeparator + heldValue + std::wstring(kNewLine);
    if (!m_section)
    {
        InsertLines(m_text.size(),
                    kHeaderBrackets.front() + m_sectionName + kHeaderBrackets.back() + std::wstring(kNewLine) + line);
    }
    else if (const auto& keyLine = m_section->key)
    {
        // The key keeps the name that the file gives it.
        m_text.replace(keyLine->begin, keyLine->end - keyLine->begin,
                       std::wstring(KeyText(Content(*keyLine))) + kKeySeparator + heldValue);
    }
    else
    {
        // A new key follows the last line that is not empty, as on Windows.
        InsertLines(m_section->afterLastLine, line);
    }
    return true;
}

bool IniText::RemoveValue()
{
    if (!CanChange())
        return false;
    m_isChanged = true;
    if (m_section && m_section->key)
        m_text.erase(m_section->key->begin, m_section->key->next - m_section->key->begin);
    return true;
}

bool IniText::RemoveSection()
{
    if (m_sectionName.empty() || !CanChange())
        return false;
    m_isChanged = true;
    if (m_section)
        m_text.erase(m_section->begin, m_section->bodyEnd - m_section->begin);
    return true;
}

bool IniText::ReplaceSection(const StringList& lines)
{
    if (m_sectionName.empty() || !CanChange())
        return false;
    m_isChanged = true;
    std::wstring body;
    for (const StringBase& line : lines)
        body.append(Held(line)).append(kNewLine);
    if (m_section && m_section->isHeldTwice)
    {
        m_text.replace(m_section->bodyBegin, m_section->bodyEnd - m_section->bodyBegin, body);
        return true;
    }
    if (m_section)
        m_text.erase(m_section->begin, m_section->bodyEnd - m_section->begin);
    InsertLines(m_text.size(),
                kHeaderBrackets.front() + m_sectionName + kHeaderBrackets.back() + std::wstring(kNewLine) + body);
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

void IniText::Read()
{
    // The lines before the first header form a section without a name.
    Walk walk{.isInSection = m_sectionName.empty()};
    if (walk.isInSection)
        m_section = Section{.begin = 0, .bodyBegin = 0, .bodyEnd = m_text.size(), .afterLastLine = 0};

    for (Line line = LineAt(0); line.begin < m_text.size(); line = LineAt(line.next))
    {
        const std::wstring_view content = Content(line);
        const std::wstring_view trimmed = TrimBlanks(content);
        const std::wstring_view lineEnd = std::wstring_view(m_text).substr(line.end, line.next - line.end);
        if ((!lineEnd.empty() && lineEnd != kNewLine) || content.empty() || trimmed.size() != content.size())
            m_isInSystemForm = false;
        // Whether every system reads a NUL as Wine does cannot be shown.
        if (content.find(kEndOfText) != content.npos)
            m_isInSystemForm = m_isSure = false;
        if (trimmed.empty())
            continue;
        if (KeepsABlankBeforeEndOfText(trimmed))
            m_isReadAlikeInSystemForm = false;
        if (IsHeader(trimmed))
            ReadHeader(line, content, walk);
        else
            ReadKeyLine(line, content, walk);
        walk.isFirstLine = false;
    }
}

void IniText::ReadHeader(const Line& line, std::wstring_view content, Walk& walk)
{
    const std::wstring_view text = HeaderText(content);
    const std::wstring_view name = UpToEndOfText(text);
    // The writer leaves out the header of an empty name, so that its keys join the section before.
    if (text.empty() || text.size() + kHeaderBrackets.size() != content.size())
        m_isInSystemForm = false;
    walk.isBelowNamelessHeader = name.empty();
    walk.followsNameless = false;
    if (DiffersOnlyOutsideAscii(name, m_sectionName))
        m_isSure = false;

    if (walk.isInSection)
        m_section->bodyEnd = line.begin;
    walk.isInSection = false;
    if (m_sectionName.empty() || !EqualsAsciiNoCase(name, m_sectionName))
        return;
    if (m_section)
    {
        m_section->isHeldTwice = true;
        return;
    }
    m_section =
        Section{.begin = line.begin, .bodyBegin = line.next, .bodyEnd = m_text.size(), .afterLastLine = line.next};
    walk.isInSection = true;
}

void IniText::ReadKeyLine(const Line& line, std::wstring_view content, Walk& walk)
{
    const std::size_t separator = content.find(kKeySeparator);
    const std::wstring_view keyText = KeyText(content);
    if (separator != content.npos)
    {
        const std::wstring_view value = content.substr(separator + 1);
        if (keyText.size() != separator || TrimLeadingBlanks(value).size() != value.size())
            m_isInSystemForm = false;
    }
    // The reader drops a second line in a row without a key name.
    const std::wstring_view name = UpToEndOfText(keyText);
    if (name.empty() && walk.followsNameless)
        m_isInSystemForm = false;
    walk.followsNameless = name.empty();

    // Below a header without a name, the line would join the section before. A name that begins with a NUL is empty,
    // and the reader keeps such a line where the system's form would drop it or the line after it. Bytes outside ASCII
    // at the start of the system's form may be read as a byte-order mark.
    const std::wstring_view trimmed = TrimBlanks(content);
    if (walk.isBelowNamelessHeader || trimmed.front() == kEndOfText ||
        (walk.isFirstLine && m_encoding == Encoding::Ansi && trimmed.front() > kLastAscii))
        m_isReadAlikeInSystemForm = false;
    if (DiffersOnlyOutsideAscii(name, m_keyName))
        m_isSure = false;

    if (!walk.isInSection)
        return;
    m_section->afterLastLine = line.next;
    if (!m_section->key && EqualsAsciiNoCase(name, m_keyName))
        m_section->key = line;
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
