#include "base/settings/IniText.h"

#include "base/settings/ProfilingIniBase.h"
#include "framework/CodePage.h"
#include "framework/Text.h"

#include <cstring>

namespace dxs
{
namespace
{

constexpr std::string_view kNewLine = "\r\n";
constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr std::string_view kHeaderBrackets = "[]";

bool IsHeader(std::string_view line)
{
    return Trim(line).starts_with(kHeaderBrackets.front());
}

/// The name between the brackets of a header line.
std::string_view HeaderName(std::string_view line)
{
    line = Trim(line).substr(1);
    return Trim(line.substr(0, line.rfind(kHeaderBrackets.back())));
}

/// The name before the equals sign, or the whole line when it has none.
std::string_view KeyName(std::string_view line)
{
    return Trim(line.substr(0, line.find(kIniKeySeparator)));
}

/// A line as the system's writer writes it: not empty, with no blanks around it, inside its brackets or around the
/// equals sign.
bool IsInSystemForm(std::string_view line)
{
    if (line.empty() || line.find('\r') != line.npos || Trim(line).size() != line.size())
        return false;
    if (IsHeader(line))
        return line.ends_with(kHeaderBrackets.back()) &&
               HeaderName(line).size() + kHeaderBrackets.size() == line.size();
    const std::size_t separator = line.find(kIniKeySeparator);
    if (separator == line.npos)
        return true;
    const std::string_view value = line.substr(separator + 1);
    return KeyName(line).size() == separator && Trim(value).size() == value.size();
}

} // namespace

IniText::IniText(std::string_view fileBytes)
{
    const std::string_view mark(reinterpret_cast<const char*>(&kByteOrderMark), sizeof kByteOrderMark);
    m_isWide = fileBytes.starts_with(mark);
    if (!m_isWide)
    {
        m_text = fileBytes;
        return;
    }
    std::wstring wide((fileBytes.size() - mark.size()) / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), fileBytes.data() + mark.size(), wide.size() * sizeof(wchar_t));
    m_text = Narrow(wide, CP_UTF8);
}

std::string IniText::FileBytes() const
{
    if (!m_isWide)
        return m_text;
    const std::wstring wide = kByteOrderMark + Widen(m_text, CP_UTF8);
    return {reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t)};
}

bool IniText::IsInSystemForm() const
{
    for (Line line = LineAt(0); line.begin < m_text.size(); line = LineAt(line.next))
    {
        const std::string_view lineEnd = std::string_view(m_text).substr(line.end, line.next - line.end);
        if ((!lineEnd.empty() && lineEnd != kNewLine) ||
            !dxs::IsInSystemForm(std::string_view(m_text).substr(line.begin, line.end - line.begin)))
            return false;
    }
    return true;
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = Held(key).append(1, kIniKeySeparator).append(Held(value));
    const auto found = FindSection(section);
    if (!found)
    {
        AppendSection(section, {line});
        return;
    }
    if (const auto keyLine = FindKey(*found, key))
    {
        // The key keeps the name that the file gives it.
        const std::string_view content = std::string_view(m_text).substr(keyLine->begin, keyLine->end - keyLine->begin);
        line = std::string(KeyName(content)).append(1, kIniKeySeparator).append(Held(value));
        m_text.replace(keyLine->begin, keyLine->end - keyLine->begin, line);
        return;
    }

    // A new key follows the last line that is not empty, as on Windows.
    std::size_t after = found->header.next;
    for (Line current = LineAt(after); current.begin < found->bodyEnd; current = LineAt(current.next))
    {
        if (!Trim(std::string_view(m_text).substr(current.begin, current.end - current.begin)).empty())
            after = current.next;
    }
    InsertLines(after, line.append(kNewLine));
}

void IniText::RemoveValue(std::string_view section, std::string_view key)
{
    if (const auto found = FindSection(section))
    {
        if (const auto keyLine = FindKey(*found, key))
            m_text.erase(keyLine->begin, keyLine->next - keyLine->begin);
    }
}

void IniText::RemoveSection(std::string_view section)
{
    if (const auto found = FindSection(section))
        m_text.erase(found->header.begin, found->bodyEnd - found->header.begin);
}

void IniText::AppendSection(std::string_view section, const StringList& lines)
{
    std::string added = "[" + Held(section) + "]" + std::string(kNewLine);
    for (const StringBase& line : lines)
        added.append(Held(line)).append(kNewLine);
    InsertLines(m_text.size(), std::move(added));
}

IniText::Line IniText::LineAt(std::size_t position) const
{
    const std::size_t lineFeed = m_text.find('\n', position);
    if (lineFeed == std::string::npos)
        return {position, m_text.size(), m_text.size()};
    const std::size_t end = lineFeed > position && m_text[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
    return {position, end, lineFeed + 1};
}

std::optional<IniText::Section> IniText::FindSection(std::string_view name) const
{
    const std::string_view text = m_text;
    const std::string wanted = Held(name);
    std::optional<Section> found;
    for (Line line = LineAt(0); line.begin < text.size(); line = LineAt(line.next))
    {
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (!IsHeader(content))
            continue;
        if (found)
        {
            found->bodyEnd = line.begin;
            return found;
        }
        if (EqualsNoCase(HeaderName(content), wanted))
            found = Section{line, text.size()};
    }
    return found;
}

std::optional<IniText::Line> IniText::FindKey(const Section& section, std::string_view key) const
{
    const std::string_view text = m_text;
    const std::string wanted = Held(key);
    for (Line line = LineAt(section.header.next); line.begin < section.bodyEnd; line = LineAt(line.next))
    {
        if (EqualsNoCase(KeyName(text.substr(line.begin, line.end - line.begin)), wanted))
            return line;
    }
    return std::nullopt;
}

void IniText::InsertLines(std::size_t position, std::string lines)
{
    // The last line of a file may lack its line end.
    if (position > 0 && m_text[position - 1] != '\n')
        lines.insert(0, kNewLine);
    m_text.insert(position, lines);
}

std::string IniText::Held(std::string_view text) const
{
    return m_isWide ? Narrow(Widen(text, CP_ACP), CP_UTF8) : std::string(text);
}

} // namespace dxs
