/*
 * Lets both INI back ends keep number lists and subsections in a format that knows neither. A list
 * travels as one text value: the getters split what GetString returns and convert each piece, and
 * the writers join the numbers for WriteString. A subsection is only a longer section name held in
 * m_section.
 */
#include "base/settings/ProfilingIniBase.h"

#include "base/StringTokenizer.h"
#include "base/settings/NumberText.h"
#include "framework/Text.h"

namespace dxs
{
namespace
{

template <typename Number>
std::vector<Number> TextToList(const StringBase& text, Number (*convert)(const StringBase&))
{
    std::vector<Number> list;
    for (const StringBase& item : SplitList(text, ",;"))
        list.push_back(convert(item));
    return list;
}

template <typename Number>
StringBase ListToText(const std::vector<Number>& list)
{
    StringBase text;
    // The comma goes before each number but the first, so {1, -2, 3} gives "1,-2,3" and an empty
    // list gives an empty text.
    for (const Number number : list)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

} // namespace

StringList SplitList(const StringBase& text, const StringBase& separators)
{
    StringList pieces;
    StringTokenizer tokenizer(text, separators);
    for (StringBase piece = tokenizer.NextToken(); !piece.empty(); piece = tokenizer.NextToken())
        pieces.push_back(piece);
    return pieces;
}

void ProfilingIniBase::DeleteSubsection(const StringBase& name)
{
    // DeleteSection works on m_section, so the outer name is kept and put back directly.
    // PopSection would not do, as ProfilingWinIni gives it no effect.
    const StringBase outer = m_section;
    PushSection(name);
    DeleteSection();
    m_section = outer;
}

UIntList ProfilingIniBase::GetUIntList(const StringBase& key, const UIntList& /*given*/)
{
    return TextToList(GetString(key), TextToUInt);
}

IntList ProfilingIniBase::GetIntList(const StringBase& key, const IntList& /*given*/)
{
    return TextToList(GetString(key), TextToInt);
}

void ProfilingIniBase::WriteUIntList(const StringBase& key, const UIntList& list)
{
    WriteString(key, ListToText(list));
}

void ProfilingIniBase::WriteIntList(const StringBase& key, const IntList& list)
{
    WriteString(key, ListToText(list));
}

StringBase ProfilingIniBase::SectionLine(const StringBase& name)
{
    return Printf("[%s]%s", name, StringBase::NewLine());
}

} // namespace dxs
