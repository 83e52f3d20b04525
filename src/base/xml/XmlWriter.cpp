#include "base/xml/XmlWriter.h"

#include <algorithm>
#include <cassert>
#include <ostream>
#include <span>
#include <string_view>

namespace Xml
{
namespace
{

struct Escape
{
    char character;
    std::string_view reference;
};

// A parser turns a bare carriage return into a line feed.
constexpr Escape kTextEscapes[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}};

// Inside an attribute value, a parser turns a bare tab or line end into a blank.
constexpr Escape kAttributeEscapes[] = {{'&', "&amp;"}, {'<', "&lt;"},   {'"', "&quot;"},
                                        {'\t', "&#9;"}, {'\n', "&#10;"}, {'\r', "&#13;"}};

void WriteEscaped(std::string_view text, std::span<const Escape> escapes, std::ostream& output)
{
    for (const char character : text)
    {
        const auto escape = std::ranges::find(escapes, character, &Escape::character);
        if (escape == escapes.end())
            output.put(character);
        else
            output << escape->reference;
    }
}

void WriteAttributes(const XmlElement& element, std::ostream& output)
{
    for (const auto& [name, value] : element.GetAttributes())
    {
        output << ' ' << name << "=\"";
        WriteEscaped(value, kAttributeEscapes, output);
        output << '"';
    }
}

} // namespace

void XmlWriter::SetVersionAndEncoding(std::string version, std::string encoding)
{
    assert(!version.empty() && !encoding.empty());
    m_version = std::move(version);
    m_encoding = std::move(encoding);
}

void XmlWriter::WriteDocument(const XmlElement& root, std::ostream& output) const
{
    output << "<?xml version=\"" << m_version << "\" encoding=\"" << m_encoding << "\" standalone=\"yes\"?>\n";
    WriteElement(root, output);
}

void XmlWriter::WriteElement(const XmlElement& element, std::ostream& output)
{
    output << '<' << element.GetName();
    WriteAttributes(element, output);
    if (!element.HasChildren() && !element.HasText())
    {
        output << "/>\n";
        return;
    }

    output << '>';
    if (element.HasChildren())
    {
        output << '\n';
        for (const auto& child : element.GetChildren())
            WriteElement(*child, output);
    }
    else
    {
        WriteEscaped(element.GetText(), kTextEscapes, output);
    }
    output << "</" << element.GetName() << ">\n";
}

} // namespace Xml
