#pragma once

#include "base/xml/XmlElement.h"

namespace Xml
{

/// Gives an element the meaning that its type stands for. The element owns it (XmlElement::GetAccess).
/// This base class serves the types without a meaning.
class XmlElemAccess
{
public:
    explicit XmlElemAccess(XmlElement& element) : m_element(element) {}
    XmlElemAccess(const XmlElemAccess&) = delete;
    XmlElemAccess& operator=(const XmlElemAccess&) = delete;
    virtual ~XmlElemAccess() = default;

    /// Raises an error when the element, or one below it, breaks the rules of its type. Runs once.
    virtual void Validate() {}

    XmlElement& GetElement() const { return m_element; }
    const std::string& GetName() const { return m_element.GetName(); }

private:
    XmlElement& m_element;
};

} // namespace Xml
