#pragma once

#include "base/settings/ProfilingIniBase.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace dxs
{

class IniText;

/// Settings in an INI file, through the private-profile functions of Windows. Nothing is held between calls, and names
/// compare without regard to case.
///
/// Reads never fail: what is missing is empty or 0. A refused write raises dxs::RefusedWrite, a refused deletion
/// IDS_ERR_PROFILE_DELETE. A write succeeds only where the system's reader then gives what was written, and all else as
/// before; a file that neither this back end nor the system's writer can change so is refused, with ERROR_INVALID_DATA.
class ProfilingWinIni final : public ProfilingIniBase
{
public:
    /// Windows 9x cannot list the sections of a file; there they come from our own reader.
    explicit ProfilingWinIni(bool isWin9x) : m_isWin9x(isWin9x) {}

    [[nodiscard]] bool Flush() override;

    /// No effect: only SetSection leaves a subsection.
    void PopSection() override {}
    /// False for a section without lines.
    bool HasSection() override;
    StringList GetSections() override;
    StringList GetKeys() override;
    void DeleteSection() override;

    /// These delete the section and write it anew at the end of the file, with the lines up to the first empty one;
    /// where the file holds the section twice, they replace the first copy, which the system reads. A line needs no
    /// equals sign, and line breaks in it are written as they are. Such lines keep their bytes: while a file holds
    /// lines that Wine's writer would rewrite, this back end writes to it itself, as Windows would.
    void WriteSectionLines(const StringList& lines) override;
    void WriteSection(const StringBase& text, char separator) override;
    /// Replaces the list by as many lines as fit into 511 bytes.
    void GetSectionLines(StringList& lines) override;
    /// Replaces the text by as many lines as fit into 32 KB.
    void GetSectionText(StringBase& text, char separator) override;

    bool HasValue(const StringBase& key) override;
    void DeleteValue(const StringBase& key) override;

    /// At most 511 characters.
    StringBase GetString(const StringBase& key) override;
    void WriteString(const StringBase& key, const StringBase& text) override;

    /// Both read 32 bits and zero-extend them.
    std::uint64_t GetUInt(const StringBase& key) override;
    std::int64_t GetInt(const StringBase& key) override;

private:
    /// Without a key, the names of the section's keys; without a section, those of the file's sections.
    StringBase Read(const char* section, const char* key, const char* defaultText, std::size_t bufferSize) const;
    /// The names of the section's keys, or without a section those of the file's sections, in a buffer that grows.
    StringList ReadNames(const char* section, std::size_t bufferSize) const;
    StringBase ReadLines(std::size_t bufferSize) const;
    /// Without a key, the whole section.
    void Delete(const char* key) const;
    void WriteCache() const;

    enum class Writer
    {
        Own,
        System,
        Nobody,
    };
    /// Who may make a change: a block of plain lines only this store keeps.
    enum class Writers
    {
        OwnOrSystem,
        OwnOnly,
    };
    /// Reads the settings file once, and tells who is to change it. Where this store may and should, `edit` has changed
    /// it and it is written. Otherwise the system's writer is to, unless only this store `writers` may, or that
    /// writer's form would change what its reader gives of the rest: then nobody is. A file that this store is to write
    /// but cannot raises dxs::FileException.
    [[nodiscard]] Writer Change(std::string_view key, Writers writers, const std::function<bool(IniText&)>& edit) const;
    /// Like Change, but raises dxs::RefusedWrite for the name where the file cannot be written, or by nobody.
    [[nodiscard]] Writer WriteOrRefuse(const StringBase& name, std::string_view key, Writers writers,
                                       const std::function<bool(IniText&)>& edit) const;

    bool m_isWin9x;
    /// The file to which this store wrote a block by hand last.
    StringBase m_editedFile;
};

} // namespace dxs
