#include "diagnosis/ReportFile.h"

#include "base/Exception.h"
#include "base/File.h"
#include "framework/Text.h"

#include <algorithm>

namespace
{

constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kRepeatMark = '#';
constexpr int kFirstRepeat = 2;

bool IsBlank(unsigned char character)
{
    return character <= ' ';
}

// Between quotes, with an escape for what would end the name early, break its line or end the quotes.
CString Quoted(std::string_view name, char end)
{
    CString quoted(1, kQuote);
    for (const char character : name)
    {
        switch (character)
        {
        case kQuote:
        case kEscape:
            quoted += {kEscape, character};
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        default:
            quoted += character == end ? Printf("\\x%02X", static_cast<unsigned char>(end)) : CString(1, character);
        }
    }
    return quoted + kQuote;
}

// The reader of the file trims the blanks of a name and ends a section's list of names at an empty one. A name that
// begins with a quote is quoted too, so that no two names are written alike.
bool NeedsQuotes(std::string_view name, std::string_view forbidden, std::string_view forbiddenFirst)
{
    return name.empty() || IsBlank(name.front()) || IsBlank(name.back()) || name.front() == kQuote ||
           forbiddenFirst.find(name.front()) != std::string_view::npos ||
           name.find_first_of(forbidden) != std::string_view::npos;
}

// The first closing bracket ends a section's name for some readers, the last for others.
CString AsSectionName(const CString& name)
{
    return NeedsQuotes(name, "\r\n]", {}) ? Quoted(name, ']') : name;
}

} // namespace

CString OnOneLine(CString text)
{
    std::ranges::replace_if(
        text, [](char character) { return character == '\r' || character == '\n'; }, ' ');
    return text;
}

ReportFile::ReportFile(const dxs::FileTypeDescriptor& type, const CString& path) : m_file(type)
{
    // The profile functions cannot say what is wrong with a path.
    dxs::File(path).Create(dxs::FileMode::Write | dxs::FileMode::Truncate);
    m_file.Create(path);
}

void ReportFile::SetSection(const CString& name)
{
    WriteDiagnosisSection(name, {});
}

void ReportFile::ReportWriteString(const CString& key, const CString& value)
{
    // The system's error texts end with a line break, which does no harm.
    const std::size_t end = value.find_last_not_of("\r\n") + 1;
    const CString text = OnOneLine(value.substr(0, end)) + value.substr(end);
    Write(key, [&](dxs::Profiling& store) { store.WriteString(AsKey(key), text); });
}

void ReportFile::ReportWriteNumber(const CString& key, std::uint64_t number)
{
    Write(key, [&](dxs::Profiling& store) { store.WriteUInt(AsKey(key), number); });
}

void ReportFile::WriteDiagnosisSection(const CString& name, const CString& lines)
{
    m_keys.clear();
    Write({}, [&](dxs::Profiling& store) {
        store.SetSection(AsSectionName(name));
        store.WriteSection(lines, '\0');
    });
}

// A key begins its line, where a bracket would open a section and a semicolon a comment, and the first equals sign
// ends it. The reader keeps one value of a key, whatever its case, so a key that the section holds already in any
// case is quoted and, if that is taken too, numbered behind its quotes.
CString ReportFile::AsKey(const CString& name)
{
    const auto isTaken = [&](std::string_view key) {
        return std::ranges::any_of(m_keys, [&](const CString& written) { return EqualsNoCase(written, key); });
    };

    CString key = NeedsQuotes(name, "\r\n=", "[;") || isTaken(name) ? Quoted(name, '=') : name;
    const CString quoted = key;
    for (int repeat = kFirstRepeat; isTaken(key); ++repeat)
        key = quoted + kRepeatMark + std::to_string(repeat);
    m_keys.push_back(key);
    return key;
}

void ReportFile::Write(const CString& key, const std::function<void(dxs::Profiling&)>& write)
{
    try
    {
        write(m_file.GetSettings());
    }
    catch (dxs::Exception& error)
    {
        m_file.TranslateError(error, key);
        throw;
    }
}
