#include "base/xml/XmlElement.h"

#include "base/xml/AccessObjGen.h"

namespace Xml
{
namespace
{

std::string TypeFrom(const XmlElement::Attributes& attributes)
{
    const auto type = attributes.find(kTypeAttribute);
    return type == attributes.end() || type->second.empty() ? kAnyType : type->second;
}

} // namespace

XmlElement::XmlElement(std::string name, Attributes attributes)
    : m_name(std::move(name)), m_attributes(std::move(attributes)), m_type(TypeFrom(m_attributes))
{
}

XmlElement::~XmlElement() = default;

XmlElement& XmlElement::AddSubElement(std::string name, Attributes attributes)
{
    XmlElement& child = *m_children.emplace_back(std::make_unique<XmlElement>(std::move(name), std::move(attributes)));
    child.m_parent = this;
    child.m_depth = m_depth + 1;
    return child;
}

void XmlElement::RemoveSubElement(const XmlElement& child)
{
    std::erase_if(m_children, [removed = &child](const auto& owned) { return owned.get() == removed; });
}

XmlElemAccess& XmlElement::GetAccess()
{
    if (!m_access)
    {
        m_access = CreateElemAccess(*this);
        m_access->Validate();
    }
    return *m_access;
}

} // namespace Xml
