#pragma once

#include "base/StringBase.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dxs
{

using StringList = std::vector<StringBase>;
using IntList = std::vector<std::int64_t>;
using UIntList = std::vector<std::uint64_t>;

/// Whose settings a back end holds.
enum class ProfilingRoot
{
    Machine,
    User
};

/// The last key of a store's registry path.
enum class VersionKey
{
    Current, ///< "CurrentVersion"
    Saved,   ///< the version last given to SetVersion, such as "03.00"
    None,
};

/// One storage form of the settings: named values in named sections, of which one is the current section.
/// Failures raise dxs::Exception. Programs reach a back end through dxs::Profiling.
///
/// The bodies given here suit a store that holds nothing but texts. An operation that a storage form has no use for
/// has no effect.
class ProfilingImpl
{
public:
    ProfilingImpl(const ProfilingImpl&) = delete;
    ProfilingImpl& operator=(const ProfilingImpl&) = delete;
    virtual ~ProfilingImpl() = default;

    // Location

    /// Remembers the full path of the name as the settings file.
    virtual void SetFile(const StringBase& name);
    virtual void SetRoot(ProfilingRoot /*root*/) {}
    virtual void SetProduct(const StringBase& /*name*/) {}
    virtual void SetApplication(const StringBase& /*name*/) {}
    /// Saves the version as a text such as "03.00" and selects it.
    virtual void SetVersion(int major, int minor);
    void SelectVersion(VersionKey which);
    /// The full path of the settings file; empty before SetFile.
    const StringBase& GetFile() const { return m_file; }

    /// Makes pending changes permanent; false when they could not be saved.
    [[nodiscard]] virtual bool Flush() = 0;

    // Sections

    /// Makes a top-level section current; any nesting ends.
    virtual void SetSection(const StringBase& name) = 0;
    virtual void PushSection(const StringBase& name) = 0;
    virtual void PopSection() = 0;
    virtual StringBase GetSection() = 0;
    /// The current section and those that hold it, from the top down, in the form in which the store keeps them. Given
    /// back, it makes that section current again, creating and listing nothing: so one store kept in a file can serve
    /// two roots, each at its own section. Only the stores kept in a file need these.
    virtual StringList GetSectionPath() const { return {}; }
    virtual void SetSectionPath(const StringList& /*path*/) {}
    virtual bool HasSection() = 0;
    virtual bool IsWritable() { return true; }
    /// The subsections of the current section; for INI files, all sections of the file.
    virtual StringList GetSections() = 0;
    virtual StringList GetKeys() = 0;
    /// Removes the values of the current section. Whether the section itself remains differs by back end.
    virtual void DeleteSection() = 0;
    /// Removes a subsection of the current section, which stays current, with its values; the registry and XML remove
    /// all that lies below it too. A missing one is no error.
    virtual void DeleteSubsection(const StringBase& name) = 0;

    // A whole section as lines of the form key=value. The getters leave their argument alone where they have no effect.

    virtual void WriteSectionLines(const StringList& /*lines*/) {}
    virtual void WriteSection(const StringBase& /*text*/, char /*separator*/) {}
    virtual void GetSectionLines(StringList& /*lines*/) {}
    virtual void GetSectionText(StringBase& /*text*/, char /*separator*/) {}

    // Values of the current section

    virtual bool HasValue(const StringBase& key) = 0;
    virtual void DeleteValue(const StringBase& key) = 0;

    /// What a missing value gives differs by back end.
    virtual StringBase GetString(const StringBase& key) = 0;
    virtual void WriteString(const StringBase& key, const StringBase& text) = 0;
    /// Differs only in a store whose values have types: the value becomes a text, whatever it was.
    virtual void WriteAsText(const StringBase& key, const StringBase& text) { WriteString(key, text); }
    /// Whether the value is stored as a number rather than as its text; only a store whose values have types knows.
    virtual bool HoldsNumber(const StringBase& /*key*/) { return false; }

    /// Numbers are decimal texts; see TextToUInt and TextToInt.
    virtual std::uint64_t GetUInt(const StringBase& key);
    virtual std::int64_t GetInt(const StringBase& key);
    virtual void WriteUInt(const StringBase& key, std::uint64_t number);
    virtual void WriteInt(const StringBase& key, std::int64_t number);

    /// The items of a list are values of their own (see NumberedList.h) up to the first gap. The getters return the
    /// given list with the stored items behind it.
    virtual UIntList GetUIntList(const StringBase& key, const UIntList& given);
    virtual IntList GetIntList(const StringBase& key, const IntList& given);
    virtual void WriteUIntList(const StringBase& key, const UIntList& list);
    virtual void WriteIntList(const StringBase& key, const IntList& list);

    /// Stores the bytes as hexadecimal text.
    void WriteBinary(const StringBase& key, std::span<const std::uint8_t> bytes);
    /// Fills the buffer as far as it reaches and returns the length of the whole value, which may be greater.
    /// Raises IDS_ERR_REG_BAD_DATA for a text that is not hexadecimal.
    std::size_t ReadBinary(const StringBase& key, std::span<std::uint8_t> buffer);

protected:
    /// For the stores that cannot hold a value outside a section.
    static constexpr char kDefaultSection[] = "General";

    ProfilingImpl();

    const StringBase& GetVersionKey() const { return m_versionKey; }

private:
    StringBase m_file;
    StringBase m_versionKey;
    StringBase m_savedVersion;
};

} // namespace dxs
