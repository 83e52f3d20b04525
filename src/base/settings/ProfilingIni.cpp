#include "base/settings/ProfilingIni.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/StringTokenizer.h"
#include "base/settings/RewriteFile.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <utility>

namespace dxs
{
namespace
{

constexpr std::uint64_t kMaxFileSize = 0x40000000;

struct KeyLine
{
    StringBase key;
    StringBase value;
};

KeyLine ParseKeyLine(const StringBase& line)
{
    const std::size_t separator = line.find(kIniKeySeparator);
    if (separator == line.npos)
        return {line, {}};
    return {line.substr(0, separator), line.substr(separator + 1)};
}

StringBase FormatKeyLine(const StringBase& key, const StringBase& value)
{
    return key + kIniKeySeparator + value;
}

/// The line without its first and its last character, which are taken for the brackets.
StringBase ParseSectionLine(const StringBase& line)
{
    const std::string_view rest = Trim(line).substr(1);
    return std::string(rest.substr(0, rest.empty() ? 0 : rest.size() - 1));
}

} // namespace

void ProfilingIni::Section::Set(const StringBase& key, const StringBase& value)
{
    if (values.insert_or_assign(key, value).second)
        keys.push_back(key);
}

void ProfilingIni::SetFile(const StringBase& name)
{
    ProfilingImpl::SetFile(name);
    ParseText();
}

bool ProfilingIni::Flush()
{
    if (GetFile().empty())
    {
        if (!m_sections.empty())
            throw FileException(IDS_ERR_BAD_PATH, GetFile());
    }
    else if (m_isChanged)
    {
        if (m_hasUnreadData)
            throw FileException(IDS_ERR_FILE_READ, GetFile());
        RewriteFile(GetFile(), FileMode::Write, FormatText());
    }
    return true;
}

void ProfilingIni::SetSection(const StringBase& name)
{
    ListSection(name);
    m_section = name;
}

void ProfilingIni::PopSection()
{
    m_section = m_section.substr(0, m_section.rfind(kSectionSeparator));
}

void ProfilingIni::DeleteSection()
{
    if (m_sections.erase(m_section) == 0)
        return;
    std::erase(m_sectionNames, m_section);
    m_isChanged = true;
}

void ProfilingIni::WriteSectionLines(const StringList& lines)
{
    SelectDefaultSection();
    m_isChanged = true;
    for (const StringBase& line : lines)
    {
        if (const auto [key, value] = ParseKeyLine(line); !key.empty())
            WriteString(key, value);
    }
}

void ProfilingIni::WriteSection(const StringBase& text, char separator)
{
    StringList lines = SplitList(text, std::string(1, separator));
    lines.erase(std::ranges::find_if(lines, [](const StringBase& line) { return line.starts_with(kIniKeySeparator); }),
                lines.end());
    WriteSectionLines(lines);
}

void ProfilingIni::GetSectionLines(StringList& lines)
{
    SelectDefaultSection();
    for (const auto& [key, value] : FindSection(m_section).values)
        lines.push_back(FormatKeyLine(key, value));
}

void ProfilingIni::GetSectionText(StringBase& text, char separator)
{
    StringList lines;
    GetSectionLines(lines);
    for (const StringBase& line : lines)
        text += line + separator;
    text += separator;
}

bool ProfilingIni::HasValue(const StringBase& key)
{
    SelectDefaultSection();
    return FindSection(m_section).values.contains(key);
}

void ProfilingIni::DeleteValue(const StringBase& key)
{
    if (!HasValue(key))
        return;
    Section& section = m_sections.at(m_section);
    section.values.erase(key);
    std::erase(section.keys, key);
    m_isChanged = true;
}

StringBase ProfilingIni::GetString(const StringBase& key)
{
    return HasValue(key) ? FindSection(m_section).values.at(key) : StringBase();
}

void ProfilingIni::WriteString(const StringBase& key, const StringBase& text)
{
    SelectDefaultSection();
    ListSection(m_section);
    m_sections[m_section].Set(key, text);
    m_isChanged = true;
}

StringBase ProfilingIni::LoadText()
{
    const FileString path(GetFile());
    m_hasUnreadData = path.FileExists();
    try
    {
        // Unlike File::Create, this never empties a file that we merely failed to see.
        File file(path);
        file.Open(FileMode::Read | FileMode::OpenAlways);
        if (file.GetSize() > kMaxFileSize)
            return {};

        std::string text(file.GetSize(), '\0');
        file.Read(text.data(), text.size(), true);

        // The text ends at a NUL. What follows one, such as the rest of a UTF-16 file, must survive.
        const std::size_t end = text.find('\0');
        m_hasUnreadData = text.find_first_not_of('\0', end) != text.npos;
        return text.substr(0, end);
    }
    catch (const std::exception&)
    {
        m_hasUnreadData = path.FileExists();
        return {};
    }
}

void ProfilingIni::ParseText()
{
    m_sections.clear();
    m_sectionNames.clear();

    // Keys that stand under no name go to the next section.
    StringBase name;
    Section pending;
    for (StringTokenizer lines(LoadText(), StringBase::NewLine()); !lines.AtEnd();)
    {
        const StringBase line = lines.NextToken();
        if (line.starts_with('['))
        {
            if (!name.empty())
                StoreSection(name, std::exchange(pending, {}));
            name = ParseSectionLine(line);
        }
        else if (!line.empty())
        {
            const auto [key, value] = ParseKeyLine(line);
            pending.Set(key, value);
        }
    }
    if (!name.empty() && !pending.keys.empty())
        StoreSection(name, std::move(pending));
}

const ProfilingIni::Section& ProfilingIni::FindSection(const StringBase& name) const
{
    static const Section kEmpty;
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? kEmpty : found->second;
}

void ProfilingIni::SelectDefaultSection()
{
    if (m_section.empty())
        SetSection(kDefaultSection);
}

void ProfilingIni::ListSection(const StringBase& name)
{
    if (!m_sections.contains(name) && std::ranges::find(m_sectionNames, name) == m_sectionNames.end())
        m_sectionNames.push_back(name);
}

void ProfilingIni::StoreSection(const StringBase& name, Section section)
{
    if (m_sections.insert_or_assign(name, std::move(section)).second)
        m_sectionNames.push_back(name);
}

StringBase ProfilingIni::FormatText() const
{
    StringBase text;
    for (const StringBase& name : m_sectionNames)
    {
        if (name.empty())
            continue;
        text += SectionLine(name);
        const Section& section = FindSection(name);
        // A line without a key name, which only a file can hold, stays too.
        for (const StringBase& key : section.keys)
            text += FormatKeyLine(key, section.values.at(key)) + StringBase::NewLine();
        text += StringBase::NewLine();
    }
    return text;
}

} // namespace dxs
