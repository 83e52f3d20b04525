#pragma once

// Between the program's texts, which are in the Windows code page, and those of an element tree, which are UTF-8.

#include <string>
#include <string_view>

namespace Xml
{

std::string ToUtf8(std::string_view text);

/// A character that the code page lacks becomes a question mark.
std::string FromUtf8(std::string_view utf8);

/// Whether a document with an element of this name can be read again.
bool IsXmlName(const std::string& utf8);

/// False for a text with a control character other than tab, carriage return and line feed.
bool IsXmlText(std::string_view text);

} // namespace Xml
