#include "diagnosis/ReportFile.h"

#include "base/Exception.h"
#include "base/File.h"

#include <algorithm>

namespace
{

// A key begins its line, where a bracket would open a section and a semicolon a comment, and an equals sign in it
// would end the key early.
CString AsKey(const CString& name)
{
    const CString key = OnOneLine(name);
    const auto first = std::ranges::find_if(key, [](unsigned char character) { return character > ' '; });
    const bool isQuoted = (first != key.end() && (*first == '[' || *first == ';')) || key.find('=') != CString::npos;
    return isQuoted ? '"' + key + '"' : key;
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
    Write({}, [&](dxs::Profiling& store) {
        store.SetSection(OnOneLine(name));
        store.WriteSection(lines, '\0');
    });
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
