#include "base/xml/XmlReader.h"

#include "base/xml/XmlException.h"

#include <expat.h>

#include <cassert>
#include <istream>
#include <new>

namespace Xml
{
namespace
{

constexpr int kBufferSize = 4096;
constexpr std::streamsize kBlockSize = 4094;

} // namespace

void XmlReader::ParserDeleter::operator()(XML_ParserStruct* parser) const
{
    ::XML_ParserFree(parser);
}

void XmlReader::CreateParser(const std::string& encoding)
{
    Reset();
    m_parser.reset(::XML_ParserCreate(encoding.empty() ? nullptr : encoding.c_str()));
    if (!m_parser)
        throw std::bad_alloc();
    ::XML_SetUserData(m_parser.get(), this);
    ::XML_SetElementHandler(m_parser.get(), StartElementHandler, EndElementHandler);
    ::XML_SetCharacterDataHandler(m_parser.get(), CharacterDataHandler);
}

std::unique_ptr<XmlElement> XmlReader::Parse(std::istream& input)
{
    assert(m_parser);
    try
    {
        while (ParseBlock(input))
        {
        }
    }
    catch (...)
    {
        Reset();
        throw;
    }
    return std::move(m_root);
}

void XmlReader::Reset()
{
    m_parser.reset();
    m_root.reset();
    m_current = nullptr;
    m_handlerError = nullptr;
}

void XmlReader::OnStartElement(std::string name, XmlElement::Attributes attributes)
{
    if (!m_current)
    {
        m_root = std::make_unique<XmlElement>(std::move(name), std::move(attributes));
        m_current = m_root.get();
        return;
    }
    if (m_current->GetDepth() == kMaxDepth)
        throw Exception(ErrorText("elements nested too deeply"));
    m_current = &m_current->AddSubElement(std::move(name), std::move(attributes));
}

void XmlReader::OnEndElement(std::string_view name)
{
    if (!m_current)
        throw Exception(ErrorText(::XML_ErrorString(XML_ERROR_SYNTAX)));
    if (name != m_current->GetName())
        throw Exception(ErrorText(::XML_ErrorString(XML_ERROR_UNCLOSED_TOKEN)));
    m_current = m_current->GetParent();
}

void XmlReader::OnCharacterData(std::string_view text)
{
    if (!m_current)
        throw Exception(ErrorText(::XML_ErrorString(XML_ERROR_NO_ELEMENTS)));
    m_current->AppendText(text);
}

// An exception must not unwind through the parser: it waits until the parser has returned.
template <typename Handler>
void XmlReader::Dispatch(void* reader, Handler handler) noexcept
{
    XmlReader& self = *static_cast<XmlReader*>(reader);
    // A stopped parser still delivers the rest of the token that it was at.
    if (self.m_handlerError)
        return;
    try
    {
        handler(self);
    }
    catch (...)
    {
        self.m_handlerError = std::current_exception();
        ::XML_StopParser(self.m_parser.get(), XML_FALSE);
    }
}

void XmlReader::StartElementHandler(void* reader, const char* name, const char** attributes) noexcept
{
    Dispatch(reader, [&](XmlReader& self) {
        XmlElement::Attributes map;
        for (const char** pair = attributes; *pair; pair += 2)
            map.emplace(pair[0], pair[1]);
        self.OnStartElement(name, std::move(map));
    });
}

void XmlReader::EndElementHandler(void* reader, const char* name) noexcept
{
    Dispatch(reader, [&](XmlReader& self) { self.OnEndElement(name); });
}

void XmlReader::CharacterDataHandler(void* reader, const char* text, int length) noexcept
{
    Dispatch(reader, [&](XmlReader& self) { self.OnCharacterData({text, static_cast<std::size_t>(length)}); });
}

bool XmlReader::ParseBlock(std::istream& input)
{
    void* const buffer = ::XML_GetBuffer(m_parser.get(), kBufferSize);
    if (!buffer)
        throw Exception(ErrorText(::XML_ErrorString(XML_ERROR_NO_MEMORY)));

    const int count = static_cast<int>(input.read(static_cast<char*>(buffer), kBlockSize).gcount());
    const bool isLast = input.eof();
    if (count == 0 && !isLast)
        throw Exception("");

    const XML_Status status = ::XML_ParseBuffer(m_parser.get(), count, isLast);
    if (m_handlerError)
        std::rethrow_exception(m_handlerError);
    if (status != XML_STATUS_OK)
        throw Exception(ErrorText(::XML_ErrorString(::XML_GetErrorCode(m_parser.get()))));
    return !isLast;
}

std::string XmlReader::ErrorText(std::string_view message) const
{
    return "line " + std::to_string(::XML_GetCurrentLineNumber(m_parser.get())) +
           ", column : " + std::to_string(::XML_GetCurrentColumnNumber(m_parser.get())) + std::string(message);
}

} // namespace Xml
