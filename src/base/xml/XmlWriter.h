#pragma once

#include "base/xml/XmlElement.h"

#include <iosfwd>
#include <string>

namespace Xml
{

/// Writes an element tree as XML text: one tag or one value to a line, without indentation.
///
/// Names must be XML names, and texts free of the characters that XML forbids (see XmlText.h). Whether the output
/// failed is for the stream to tell.
class XmlWriter
{
public:
    /// What the declaration says. Nothing is converted: the tree's texts go out as they are.
    void SetVersionAndEncoding(std::string version, std::string encoding);

    /// The declaration, then the root.
    void WriteDocument(const XmlElement& root, std::ostream& output) const;

    /// The element with everything below it. An element that has children is written without its text.
    static void WriteElement(const XmlElement& element, std::ostream& output);

private:
    std::string m_version;
    std::string m_encoding;
};

} // namespace Xml
