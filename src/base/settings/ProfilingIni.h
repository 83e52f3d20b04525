#pragma once

#include "base/settings/ProfilingIniBase.h"

#include <map>

namespace dxs
{

/// Settings in an INI file that our own reader holds in memory. Only Flush writes the file; the destructor does not.
///
/// Names are case-sensitive, nothing is trimmed, and there are no comments and no escapes. Sections and keys keep the
/// order in which they first appeared. Values belong to the section "General" while none is selected. Reads never
/// fail: what is missing is empty or 0.
class ProfilingIni : public ProfilingIniBase
{
public:
    /// Replaces all data by the file's, and creates a missing file. One that cannot be read gives an empty store.
    void SetFile(const StringBase& name) override;
    /// Rewrites the file once anything was changed. Raises dxs::FileException when it cannot, and rather than replace a
    /// file that SetFile could not read.
    [[nodiscard]] bool Flush() override;

    /// The section is listed from now on, and exists once it is written to.
    void SetSection(const StringBase& name) override;
    void PopSection() override;
    bool HasSection() override { return m_sections.contains(m_section); }
    StringList GetSections() override { return m_sectionNames; }
    StringList GetKeys() override { return FindSection(m_section).keys; }
    void DeleteSection() override;

    /// Keys that the lines do not name stay.
    void WriteSectionLines(const StringList& lines) override;
    /// Likewise, and ends at the first line without a key.
    void WriteSection(const StringBase& text, char separator) override;
    /// Appends the lines, sorted by key.
    void GetSectionLines(StringList& lines) override;
    /// Appends the lines, sorted by key, each with its separator, and one more separator.
    void GetSectionText(StringBase& text, char separator) override;

    bool HasValue(const StringBase& key) override;
    void DeleteValue(const StringBase& key) override;
    StringBase GetString(const StringBase& key) override;
    void WriteString(const StringBase& key, const StringBase& text) override;

protected:
    /// The text to parse.
    virtual StringBase LoadText();
    /// Replaces all data by what LoadText delivers.
    void ParseText();

private:
    struct Section
    {
        std::map<StringBase, StringBase> values;
        StringList keys;

        void Set(const StringBase& key, const StringBase& value);
    };

    /// An empty section for a name without data.
    const Section& FindSection(const StringBase& name) const;
    void SelectDefaultSection();
    void ListSection(const StringBase& name);
    void StoreSection(const StringBase& name, Section section);
    StringBase FormatText() const;

    std::map<StringBase, Section> m_sections;
    StringList m_sectionNames;
    bool m_isChanged = false;
    bool m_hasUnreadData = false; ///< The file holds more than was loaded.
};

} // namespace dxs
