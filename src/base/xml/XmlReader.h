#pragma once

#include "base/xml/XmlElement.h"

#include <exception>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace Xml
{

/// Builds one element tree from a stream of bytes: call CreateParser, then Parse.
class XmlReader
{
public:
    XmlReader() = default;
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;
    virtual ~XmlReader() = default;

    /// Without an encoding, the document's own declaration decides.
    void CreateParser(const std::string& encoding = {});

    /// Reads the stream to its end and returns the root. No text is trimmed, and every line end arrives as a line feed.
    ///
    /// Raises Xml::Exception when the stream fails, or the document is malformed or deeper than kMaxDepth; what a
    /// handler raises passes on. The reader is reset after any of these.
    std::unique_ptr<XmlElement> Parse(std::istream& input);

    /// Frees the parser and what has been read so far.
    void Reset();

protected:
    virtual void OnStartElement(std::string name, XmlElement::Attributes attributes);
    virtual void OnEndElement(std::string_view name);
    virtual void OnCharacterData(std::string_view text);

private:
    struct ParserDeleter
    {
        void operator()(XML_ParserStruct* parser) const;
    };

    static void StartElementHandler(void* reader, const char* name, const char** attributes) noexcept;
    static void EndElementHandler(void* reader, const char* name) noexcept;
    static void CharacterDataHandler(void* reader, const char* text, int length) noexcept;

    template <typename Handler>
    static void Dispatch(void* reader, Handler handler) noexcept;

    /// False after the last block.
    bool ParseBlock(std::istream& input);
    std::string ErrorText(std::string_view message) const;

    std::unique_ptr<XML_ParserStruct, ParserDeleter> m_parser;
    std::unique_ptr<XmlElement> m_root;
    XmlElement* m_current = nullptr;
    std::exception_ptr m_handlerError;
};

} // namespace Xml
