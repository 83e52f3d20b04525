#pragma once

#include "base/xml/XmlElemAccess.h"

#include <memory>
#include <string>

namespace Xml
{

/// Makes the access objects of one element type.
class AccessObjGen
{
public:
    virtual ~AccessObjGen() = default;
    virtual std::unique_ptr<XmlElemAccess> Create(XmlElement& element) const = 0;
};

template <typename Access>
class AccessObjGenT : public AccessObjGen
{
public:
    std::unique_ptr<XmlElemAccess> Create(XmlElement& element) const override
    {
        return std::make_unique<Access>(element);
    }
};

/// Adds a type to those of the settings document, which are always known. A type keeps its first generator.
void RegisterElemAccessGenerator(const std::string& type, std::unique_ptr<const AccessObjGen> generator);

/// A new, not yet validated access object for the element's type; a plain one when the type is unknown.
std::unique_ptr<XmlElemAccess> CreateElemAccess(XmlElement& element);

} // namespace Xml
