#include "base/xml/XmlText.h"

#include "base/xml/XmlException.h"
#include "base/xml/XmlReader.h"
#include "framework/CodePage.h"

#include <algorithm>
#include <sstream>

namespace Xml
{

std::string ToUtf8(std::string_view text)
{
    return Narrow(Widen(text, CP_ACP), CP_UTF8);
}

std::string FromUtf8(std::string_view utf8)
{
    // A look-alike could turn one name or path into another. UTF-8 needs none, and refuses the flag.
    const DWORD flags = ::GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    return Narrow(Widen(utf8, CP_UTF8), CP_ACP, flags);
}

// The editions of XML differ in the letters that they allow, so the parser itself is asked.
bool IsXmlName(const std::string& utf8)
{
    std::istringstream document("<" + utf8 + "/>");
    XmlReader reader;
    reader.CreateParser();
    try
    {
        return reader.Parse(document)->GetName() == utf8;
    }
    catch (const Exception&)
    {
        return false;
    }
}

bool IsXmlText(std::string_view text)
{
    return std::ranges::all_of(text, [](unsigned char character) {
        return character >= ' ' || character == '\t' || character == '\r' || character == '\n';
    });
}

} // namespace Xml
