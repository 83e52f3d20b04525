#pragma once

#include "base/settings/ProfilingImpl.h"

namespace dxs
{

/// Stands between the key and the value of a line.
constexpr char kIniKeySeparator = '=';

/// The pieces of a text up to the first empty one.
StringList SplitList(const StringBase& text, const StringBase& separators);

/// What the two back ends for INI files have in common. Sections do not nest in such a file, so a subsection is a
/// section named "outer/inner". A list of numbers is one value, "1,-2,3"; the reader takes semicolons too.
class ProfilingIniBase : public ProfilingImpl
{
public:
    void SetSection(const StringBase& name) override { m_section = name; }
    void PushSection(const StringBase& name) override { m_section += kSectionSeparator + name; }
    StringBase GetSection() override { return m_section; }
    /// One name, which holds those of the outer sections.
    StringList GetSectionPath() const override { return m_section.empty() ? StringList() : StringList{m_section}; }
    void SetSectionPath(const StringList& path) override { m_section = path.empty() ? StringBase() : path.front(); }
    void DeleteSubsection(const StringBase& name) override;

    /// The given list plays no part: a missing value is the empty list.
    UIntList GetUIntList(const StringBase& key, const UIntList& given) override;
    IntList GetIntList(const StringBase& key, const IntList& given) override;
    void WriteUIntList(const StringBase& key, const UIntList& list) override;
    void WriteIntList(const StringBase& key, const IntList& list) override;

protected:
    static constexpr char kSectionSeparator = '/';

    /// The line that begins a section, with its line end.
    static StringBase SectionLine(const StringBase& name);

    StringBase m_section;
};

} // namespace dxs
