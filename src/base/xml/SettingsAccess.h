#pragma once

// The access objects of a settings document: a root holds sections, and a section holds values and further sections.
//
// Names and texts given and returned here are in the Windows code page. Names are case-sensitive and listed in
// byte-wise order. A document that breaks the rules raises IDS_ERR_REG_BAD_DATA, and a second section of one name
// IDS_ERR_FILE_EXISTS. Nothing can be created that would keep the document from being read again (see CheckStorable).

#include "base/StringBase.h"
#include "base/xml/XmlElemAccess.h"

#include <map>
#include <vector>

namespace Xml
{

inline constexpr char kSettingsType[] = "settings";
inline constexpr char kTopicType[] = "topic";
inline constexpr char kTopicKeyType[] = "topickey";

using NameList = std::vector<dxs::StringBase>;

/// Raises IDS_ERR_REG_BAD_DATA unless an element of this name and text can be stored at this depth.
void CheckStorable(const dxs::StringBase& name, std::size_t depth, const dxs::StringBase& text = {});

/// The sections or the values among the children of one element, by name.
class ChildIndex
{
public:
    enum class Kind
    {
        Topics,
        Keys,
    };

    ChildIndex(XmlElement& parent, Kind kind) : m_parent(parent), m_kind(kind) {}

    XmlElement* Find(const dxs::StringBase& name) const;
    NameList GetNames() const;

    /// Validates a child that was read from a file and enters it.
    void Enter(XmlElement& child);
    XmlElement& Create(const dxs::StringBase& name, const dxs::StringBase& text = {});
    /// A missing child is created with the text.
    XmlElement& FindOrCreate(const dxs::StringBase& name, const dxs::StringBase& text = {});
    /// Destroys the child, if there is one.
    void Remove(const dxs::StringBase& name);

private:
    void CheckUnused(const std::string& elementName) const;

    XmlElement& m_parent;
    Kind m_kind;
    std::map<std::string, XmlElement*> m_children;
};

/// A value, which is the text of its element.
class XmlTopicKeyElemAccess : public XmlElemAccess
{
public:
    using XmlElemAccess::XmlElemAccess;

    void Validate() override;
};

/// A section. A child without a type is a subsection when it has children itself, and a value otherwise.
class XmlTopicElemAccess : public XmlElemAccess
{
public:
    using XmlElemAccess::XmlElemAccess;

    void Validate() override;

    /// None for a section directly under the root.
    XmlTopicElemAccess* GetParentTopic() const;

    bool HasSubTopic(const dxs::StringBase& name) const { return m_topics.Find(name) != nullptr; }
    /// Creates a missing one.
    XmlTopicElemAccess& GetSubTopic(const dxs::StringBase& name);
    XmlTopicElemAccess& CreateSubTopic(const dxs::StringBase& name);
    void RemoveSubTopic(const dxs::StringBase& name) { m_topics.Remove(name); }
    NameList GetSubTopicNames() const { return m_topics.GetNames(); }

    bool HasKey(const dxs::StringBase& name) const { return m_keys.Find(name) != nullptr; }
    /// Creates a missing value with the default text.
    dxs::StringBase ReadKey(const dxs::StringBase& name, const dxs::StringBase& defaultText = {});
    void WriteKey(const dxs::StringBase& name, const dxs::StringBase& text);
    XmlTopicKeyElemAccess& CreateKey(const dxs::StringBase& name, const dxs::StringBase& text);
    void RemoveKey(const dxs::StringBase& name) { m_keys.Remove(name); }
    NameList GetKeyNames() const { return m_keys.GetNames(); }

private:
    ChildIndex m_topics{GetElement(), ChildIndex::Kind::Topics};
    ChildIndex m_keys{GetElement(), ChildIndex::Kind::Keys};
};

/// The root. All its children are sections.
class XmlConfElemAccess : public XmlElemAccess
{
public:
    using XmlElemAccess::XmlElemAccess;

    /// Makes the element the root of a settings document, whatever its name, and validates the whole tree.
    static XmlConfElemAccess& Of(XmlElement& root);

    void Validate() override;

    void SetApplication(const dxs::StringBase& name) { SetAttribute("application", name); }
    void SetProduct(const dxs::StringBase& name) { SetAttribute("product", name); }
    void SetVersion(const dxs::StringBase& version) { SetAttribute("version", version); }

    bool HasTopic(const dxs::StringBase& name) const { return m_topics.Find(name) != nullptr; }
    /// Creates a missing one.
    XmlTopicElemAccess& GetTopic(const dxs::StringBase& name);
    XmlTopicElemAccess& CreateTopic(const dxs::StringBase& name);
    void RemoveTopic(const dxs::StringBase& name) { m_topics.Remove(name); }
    NameList GetTopicNames() const { return m_topics.GetNames(); }

private:
    void SetAttribute(const dxs::StringBase& name, const dxs::StringBase& text);

    ChildIndex m_topics{GetElement(), ChildIndex::Kind::Topics};
};

} // namespace Xml
