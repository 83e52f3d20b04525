#include "base/settings/ProfilingXml.h"

#include "base/FileString.h"
#include "base/settings/NumberText.h"
#include "base/settings/RewriteFile.h"
#include "base/xml/XmlReader.h"
#include "base/xml/XmlWriter.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace dxs
{
namespace
{

std::unique_ptr<Xml::XmlElement> EmptyDocument()
{
    return std::make_unique<Xml::XmlElement>("settings");
}

/// The file with every line end as a line feed: empty when it is missing, none when it is there but cannot be read.
std::optional<StringBase> ReadText(const FileString& name)
{
    // In text mode the runtime would take a Ctrl+Z for the end of the file, and the next Flush would drop the rest.
    std::ifstream file(name, std::ios::binary);
    if (!file.is_open())
        return name.FileExists() ? std::nullopt : std::optional(StringBase());
    try
    {
        StringBase text = std::string(std::istreambuf_iterator(file), {});
        text.ReplaceAll(StringBase::NewLine(), "\n");
        return text;
    }
    catch (const std::ios::failure&)
    {
        return std::nullopt;
    }
}

std::unique_ptr<Xml::XmlElement> ParseDocument(std::string text)
{
    std::istringstream input(std::move(text));
    Xml::XmlReader reader;
    reader.CreateParser();
    return reader.Parse(input);
}

StringBase DocumentText(const Xml::XmlElement& root)
{
    std::ostringstream output;
    // A stream would swallow the lack of memory and deliver half a document.
    output.exceptions(std::ios::badbit);
    Xml::XmlWriter writer;
    writer.SetVersionAndEncoding("1.0", "UTF-8");
    writer.WriteDocument(root, output);

    StringBase text = std::move(output).str();
    text.ReplaceAll("\n", StringBase::NewLine());
    return text;
}

} // namespace

ProfilingXml::ProfilingXml()
{
    SetDocument(EmptyDocument());
}

void ProfilingXml::SetFile(const StringBase& name)
{
    m_document.savedText.reset();
    SetDocument(EmptyDocument());
    ProfilingImpl::SetFile(name);

    auto text = ReadText(GetFile());
    if (!text)
        return;
    if (!text->empty())
        SetDocument(ParseDocument(std::move(*text)));
    m_document.savedText = DocumentText(*m_document.root);
}

void ProfilingXml::SetProduct(const StringBase& name)
{
    Root().SetProduct(name);
}

void ProfilingXml::SetApplication(const StringBase& name)
{
    Root().SetApplication(name);
}

void ProfilingXml::SetVersion(int major, int minor)
{
    ProfilingImpl::SetVersion(major, minor);
    Root().SetVersion(GetVersionKey());
}

bool ProfilingXml::Flush()
{
    if (!m_document.savedText)
        return false;
    try
    {
        // An unchanged document must not overwrite what another store of the same file has written meanwhile.
        StringBase text = DocumentText(*m_document.root);
        if (text != *m_document.savedText)
        {
            RewriteFile(GetFile(), FileMode::WriteShared, text);
            m_document.savedText = std::move(text);
        }
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void ProfilingXml::SetSection(const StringBase& name)
{
    m_document.found.clear();
    m_document.path = {name.empty() ? StringBase(kDefaultSection) : name};
}

void ProfilingXml::PushSection(const StringBase& name)
{
    EnsureSelection();
    m_document.path.push_back(name);
}

void ProfilingXml::PopSection()
{
    if (m_document.path.empty())
        return;
    m_document.path.pop_back();
    if (m_document.found.size() > m_document.path.size())
        m_document.found.pop_back();
}

StringBase ProfilingXml::GetSection()
{
    EnsureSelection();
    return m_document.path.back();
}

void ProfilingXml::SetSectionPath(const StringList& path)
{
    m_document.found.clear();
    m_document.path = path;
}

bool ProfilingXml::HasSection()
{
    return Locate() != nullptr;
}

StringList ProfilingXml::GetSections()
{
    const auto* const section = Make();
    return section ? section->GetSubTopicNames() : Root().GetTopicNames();
}

StringList ProfilingXml::GetKeys()
{
    const auto* const section = Make();
    return section ? section->GetKeyNames() : StringList();
}

void ProfilingXml::DeleteSection()
{
    if (const auto* const section = Locate())
    {
        if (auto* const parent = section->GetParentTopic())
            parent->RemoveSubTopic(m_document.path.back());
        else
            Root().RemoveTopic(m_document.path.back());
    }
    PopSection();
}

void ProfilingXml::DeleteSubsection(const StringBase& name)
{
    PushSection(name);
    DeleteSection();
}

bool ProfilingXml::HasValue(const StringBase& key)
{
    const auto* const section = Locate();
    return section && section->HasKey(key);
}

void ProfilingXml::DeleteValue(const StringBase& key)
{
    if (auto* const section = Make())
        section->RemoveKey(key);
}

StringBase ProfilingXml::GetString(const StringBase& key)
{
    return MakeFor(key, {}).ReadKey(key);
}

void ProfilingXml::WriteString(const StringBase& key, const StringBase& text)
{
    MakeFor(key, text).WriteKey(key, text);
}

std::uint64_t ProfilingXml::GetUInt(const StringBase& key)
{
    const StringBase text = GetString(key);
    const std::uint64_t number = TextToUInt(text);
    return TextToInt(text) < 0 ? static_cast<std::uint32_t>(number) : number;
}

void ProfilingXml::SetDocument(std::unique_ptr<Xml::XmlElement> root)
{
    // A tree that fails its validation must not become the document.
    Xml::XmlConfElemAccess::Of(*root);
    m_document.found.clear();
    m_document.path.clear();
    m_document.root = std::move(root);
}

Xml::XmlConfElemAccess& ProfilingXml::Root()
{
    return Xml::XmlConfElemAccess::Of(*m_document.root);
}

void ProfilingXml::EnsureSelection()
{
    if (m_document.path.empty())
        SetSection(kDefaultSection);
}

Xml::XmlTopicElemAccess* ProfilingXml::Locate()
{
    while (m_document.found.size() < m_document.path.size())
    {
        const StringBase& name = m_document.path[m_document.found.size()];
        const bool exists =
            m_document.found.empty() ? Root().HasTopic(name) : m_document.found.back()->HasSubTopic(name);
        if (!exists)
            return nullptr;
        Descend();
    }
    return m_document.found.empty() ? nullptr : m_document.found.back();
}

Xml::XmlTopicElemAccess* ProfilingXml::Make()
{
    if (auto* const section = Locate())
        return section;

    // A name that is refused must not leave its parents behind.
    for (std::size_t index = m_document.found.size(); index < m_document.path.size(); ++index)
        Xml::CheckStorable(m_document.path[index], index + 1);
    while (m_document.found.size() < m_document.path.size())
        Descend();
    return Locate();
}

Xml::XmlTopicElemAccess& ProfilingXml::MakeFor(const StringBase& key, const StringBase& text)
{
    EnsureSelection();
    if (auto* const section = Locate())
        return *section;

    // Nor must a value that is refused leave its section behind.
    Xml::CheckStorable(key, m_document.path.size() + 1, text);
    return *Make();
}

void ProfilingXml::Descend()
{
    const StringBase& name = m_document.path[m_document.found.size()];
    m_document.found.push_back(m_document.found.empty() ? &Root().GetTopic(name)
                                                        : &m_document.found.back()->GetSubTopic(name));
}

} // namespace dxs
