#include "base/xml/AccessObjGen.h"

#include "base/xml/SettingsAccess.h"

#include <map>

namespace Xml
{
namespace
{

using GeneratorMap = std::map<std::string, std::unique_ptr<const AccessObjGen>>;

GeneratorMap BuiltInGenerators()
{
    GeneratorMap generators;
    generators[kSettingsType] = std::make_unique<AccessObjGenT<XmlConfElemAccess>>();
    generators[kTopicType] = std::make_unique<AccessObjGenT<XmlTopicElemAccess>>();
    generators[kTopicKeyType] = std::make_unique<AccessObjGenT<XmlTopicKeyElemAccess>>();
    generators[kAnyType] = std::make_unique<AccessObjGenT<XmlElemAccess>>();
    return generators;
}

GeneratorMap& Generators()
{
    static GeneratorMap generators = BuiltInGenerators();
    return generators;
}

} // namespace

void RegisterElemAccessGenerator(const std::string& type, std::unique_ptr<const AccessObjGen> generator)
{
    Generators().try_emplace(type, std::move(generator));
}

std::unique_ptr<XmlElemAccess> CreateElemAccess(XmlElement& element)
{
    const GeneratorMap& generators = Generators();
    const auto found = generators.find(element.GetType());
    return (found == generators.end() ? generators.at(kAnyType) : found->second)->Create(element);
}

} // namespace Xml
