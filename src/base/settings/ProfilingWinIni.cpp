#include "base/settings/ProfilingWinIni.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/settings/IniText.h"
#include "base/settings/ProfilingIni.h"
#include "base/settings/RefusedWrite.h"
#include "framework/Text.h"
#include "framework/Win32.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace dxs
{
namespace
{

// Buffer sizes, terminators included
constexpr std::size_t kValueSize = 512;
constexpr std::size_t kProbeSize = 64;
constexpr std::size_t kLineListSize = 511;
constexpr std::size_t kSectionTextSize = 32768;
constexpr std::size_t kKeyNamesSize = 256;
constexpr std::size_t kSectionNamesSize = 65536;

/// A list that did not fit comes back this much shorter than its buffer.
constexpr std::size_t kListTerminatorSize = 2;

/// The system's lists are runs of texts that each end with a NUL. A key may have an empty name.
StringList SplitSystemList(std::string_view list)
{
    if (list.ends_with('\0'))
        list.remove_suffix(1);
    StringList items;
    for (const std::string_view item : Split(list, '\0'))
        items.emplace_back(item);
    return items;
}

StringBase TerminateEach(const StringList& lines, const std::string& terminator)
{
    StringBase text;
    for (const StringBase& line : lines)
        text += line + terminator;
    return text;
}

[[noreturn]] void ThrowRefusal(const StringBase& name, const StringBase& file)
{
    // Taken before the throw begins, which may call into Windows.
    const DWORD reason = ::GetLastError();
    throw RefusedWrite(name, file, reason);
}

std::string ReadAll(File& file)
{
    std::string bytes(file.GetSize(), '\0');
    file.Read(bytes.data(), bytes.size(), true);
    return bytes;
}

/// The reason given where neither writer can change a file so that the system's reader then gives what was written,
/// and all else as before.
constexpr DWORD kNoSureWriter = ERROR_INVALID_DATA;

/// Writes the whole file anew through the handle that read it.
void Rewrite(File& file, std::string_view bytes)
{
    // Setting the length first claims the room before any old byte is lost.
    if (bytes.size() > file.GetSize())
    {
        file.Seek(bytes.size());
        file.Truncate();
    }
    file.Rewind();
    file.Write(bytes.data(), bytes.size());
    file.Truncate();
    file.Close();
}

} // namespace

bool ProfilingWinIni::Flush()
{
    WriteCache();
    return true;
}

bool ProfilingWinIni::HasSection()
{
    return !Read(m_section.c_str(), nullptr, "", kProbeSize).empty() || !ReadLines(kProbeSize).empty();
}

StringList ProfilingWinIni::GetSections()
{
    if (!m_isWin9x)
        return ReadNames(nullptr, kSectionNamesSize);

    ProfilingIni reader;
    reader.SetFile(GetFile());
    return reader.GetSections();
}

StringList ProfilingWinIni::GetKeys()
{
    return ReadNames(m_section.c_str(), kKeyNamesSize);
}

void ProfilingWinIni::DeleteSection()
{
    Delete(nullptr);
}

void ProfilingWinIni::WriteSectionLines(const StringList& lines)
{
    WriteSection(TerminateEach(lines, {'\0'}), '\0');
}

void ProfilingWinIni::WriteSection(const StringBase& text, char separator)
{
    const StringList lines = SplitList(text, std::string{separator, '\0'});
    const bool areKeyLines = !lines.empty() && std::ranges::all_of(lines, [](const StringBase& line) {
        return line.find(kIniKeySeparator) != line.npos && line.find_first_of(StringBase::NewLine()) == line.npos;
    });

    // Wine drops all other lines and reports success. While the file holds such lines, its writer must not touch the
    // file: it would rewrite them in its own form.
    WriteCache();
    if (WriteOrRefuse(m_section, {}, areKeyLines ? Writers::OwnOrSystem : Writers::OwnOnly,
                      [&](IniText& file) { return file.ReplaceSection(lines); }) == Writer::Own)
    {
        m_editedFile = GetFile();
        return;
    }
    // It puts the section anew at the end of the file.
    if (!::WritePrivateProfileStringA(m_section.c_str(), nullptr, nullptr, GetFile().c_str()))
        throw Exception(IDS_ERR_PROFILE_DELETE);
    if (!::WritePrivateProfileSectionA(m_section.c_str(), TerminateEach(lines, {'\0'}).c_str(), GetFile().c_str()))
        ThrowRefusal(m_section, GetFile());
}

void ProfilingWinIni::GetSectionLines(StringList& lines)
{
    lines = SplitSystemList(ReadLines(kLineListSize));
}

void ProfilingWinIni::GetSectionText(StringBase& text, char separator)
{
    text = TerminateEach(SplitSystemList(ReadLines(kSectionTextSize)), {separator});
    if (!text.empty())
        text.pop_back();
}

bool ProfilingWinIni::HasValue(const StringBase& key)
{
    // Only a second default tells an empty value from a missing one.
    return !GetString(key).empty() || Read(m_section.c_str(), key.c_str(), "*", kValueSize).empty();
}

void ProfilingWinIni::DeleteValue(const StringBase& key)
{
    Delete(key.c_str());
}

StringBase ProfilingWinIni::GetString(const StringBase& key)
{
    return Read(m_section.c_str(), key.c_str(), "", kValueSize);
}

void ProfilingWinIni::WriteString(const StringBase& key, const StringBase& text)
{
    if (WriteOrRefuse(key, key, Writers::OwnOrSystem, [&](IniText& file) { return file.SetValue(text); }) ==
            Writer::System &&
        !::WritePrivateProfileStringA(m_section.c_str(), key.c_str(), text.c_str(), GetFile().c_str()))
        ThrowRefusal(key, GetFile());
}

std::uint64_t ProfilingWinIni::GetUInt(const StringBase& key)
{
    return ::GetPrivateProfileIntA(m_section.c_str(), key.c_str(), 0, GetFile().c_str());
}

std::int64_t ProfilingWinIni::GetInt(const StringBase& key)
{
    return static_cast<std::int64_t>(GetUInt(key));
}

StringBase ProfilingWinIni::Read(const char* section, const char* key, const char* defaultText,
                                 std::size_t bufferSize) const
{
    std::string buffer(bufferSize, '\0');
    buffer.resize(::GetPrivateProfileStringA(section, key, defaultText, buffer.data(), static_cast<DWORD>(bufferSize),
                                             GetFile().c_str()));
    return buffer;
}

StringList ProfilingWinIni::ReadNames(const char* section, std::size_t bufferSize) const
{
    // A list that was cut ends in a name that does not exist.
    for (std::size_t size = bufferSize;; size *= 2)
    {
        const StringBase names = Read(section, nullptr, "", size);
        if (names.size() != size - kListTerminatorSize)
            return SplitSystemList(names);
    }
}

StringBase ProfilingWinIni::ReadLines(std::size_t bufferSize) const
{
    std::string buffer(bufferSize, '\0');
    buffer.resize(::GetPrivateProfileSectionA(m_section.c_str(), buffer.data(), static_cast<DWORD>(bufferSize),
                                              GetFile().c_str()));
    return buffer;
}

void ProfilingWinIni::Delete(const char* key) const
{
    Writer writer = Writer::Nobody;
    try
    {
        writer = Change(key ? key : "", Writers::OwnOrSystem,
                        [&](IniText& file) { return key ? file.RemoveValue() : file.RemoveSection(); });
    }
    catch (const FileException&)
    {
        throw Exception(IDS_ERR_PROFILE_DELETE);
    }
    if (writer == Writer::Nobody ||
        (writer == Writer::System && !::WritePrivateProfileStringA(m_section.c_str(), key, nullptr, GetFile().c_str())))
        throw Exception(IDS_ERR_PROFILE_DELETE);
}

// The file's lines tell whether it holds lines that only this store may write around, since another store, another
// run or another program may have written them, and its size and time cannot show that they did: within one tick of
// its clock another writer may have left as many bytes. Once this store has written a block, it goes on by hand where
// it can: it is faster than Wine's writer.
ProfilingWinIni::Writer ProfilingWinIni::Change(std::string_view key, Writers writers,
                                                const std::function<bool(IniText&)>& edit) const
{
    const bool isOwnOnly = writers == Writers::OwnOnly;
    const bool isEdited = !m_editedFile.empty() && EqualsNoCase(m_editedFile, GetFile());
    // The system's writer writes a new file in the form that its reader reads.
    if (!isOwnOnly && !isEdited &&
        (GetFile().empty() || ::GetFileAttributesA(GetFile().c_str()) == INVALID_FILE_ATTRIBUTES))
        return Writer::System;

    File file(GetFile());
    std::optional<FileException> refusal;
    try
    {
        file.Open(FileMode::ReadShared | FileMode::Write);
    }
    catch (const FileException& error)
    {
        refusal = error;
        try
        {
            file.Open(FileMode::ReadShared);
        }
        catch (const FileException&)
        {
            if (isOwnOnly)
                throw;
            // The system's writer is refused as well, and says why.
            return Writer::System;
        }
    }
    IniText text(ReadAll(file), m_section, key);
    if ((isOwnOnly || isEdited || !text.IsInSystemForm()) && edit(text))
    {
        if (refusal)
            throw *refusal;
        Rewrite(file, text.FileBytes());
        return Writer::Own;
    }
    file.Close();
    if (!isOwnOnly && (text.IsInSystemForm() || text.IsReadAlikeInSystemForm()))
        return Writer::System;
    return Writer::Nobody;
}

ProfilingWinIni::Writer ProfilingWinIni::WriteOrRefuse(const StringBase& name, std::string_view key, Writers writers,
                                                       const std::function<bool(IniText&)>& edit) const
{
    Writer writer = Writer::Nobody;
    try
    {
        writer = Change(key, writers, edit);
    }
    catch (const FileException& error)
    {
        throw RefusedWrite(name, GetFile(), error.GetSystemError());
    }
    if (writer == Writer::Nobody)
        throw RefusedWrite(name, GetFile(), kNoSureWriter);
    return writer;
}

void ProfilingWinIni::WriteCache() const
{
    // The call answers 0 on success too.
    if (!GetFile().empty())
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, GetFile().c_str());
}

} // namespace dxs
