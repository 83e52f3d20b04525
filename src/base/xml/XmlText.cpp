#include "base/xml/XmlText.h"

#include "base/xml/XmlException.h"
#include "base/xml/XmlReader.h"
#include "framework/Win32.h"

#include <algorithm>
#include <sstream>

namespace Xml
{
namespace
{

std::wstring Widen(std::string_view text, UINT codePage)
{
    const auto convert = [&](wchar_t* buffer, int size) {
        return ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), buffer, size);
    };
    const int length = convert(nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    convert(wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide, UINT codePage)
{
    // A look-alike could turn one name or path into another.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const auto convert = [&](char* buffer, int size) {
        return ::WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), buffer, size, nullptr,
                                     nullptr);
    };
    const int length = convert(nullptr, 0);
    std::string text(static_cast<std::size_t>(length), '\0');
    convert(text.data(), length);
    return text;
}

} // namespace

std::string ToUtf8(std::string_view text)
{
    return Narrow(Widen(text, ::GetACP()), CP_UTF8);
}

std::string FromUtf8(std::string_view utf8)
{
    return Narrow(Widen(utf8, CP_UTF8), ::GetACP());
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
