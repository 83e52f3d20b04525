#include "base/xml/SettingsAccess.h"

#include "base/Exception.h"
#include "base/xml/XmlText.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"

#include <algorithm>

namespace Xml
{
namespace
{

using dxs::StringBase;

void Require(bool rule)
{
    if (!rule)
        throw dxs::Exception(IDS_ERR_REG_BAD_DATA);
}

void CheckText(const StringBase& name, const StringBase& text)
{
    if (!IsXmlText(text))
        throw dxs::Exception(IDS_ERR_REG_BAD_DATA, name, text);
}

/// Between the children of the root or of a section there may be white space, but no text.
void DropWhiteSpace(XmlElement& element)
{
    Require(Trim(element.GetText(), " \t\n\v\f\r").empty());
    element.SetText({});
}

/// Without the mark, an empty section would be read as a value.
void MarkAsTopic(XmlElement& element)
{
    element.SetAttribute(kTypeAttribute, kTopicType);
}

template <typename Access>
Access& AccessOf(XmlElement& element)
{
    auto* const access = dynamic_cast<Access*>(&element.GetAccess());
    Require(access != nullptr);
    return *access;
}

} // namespace

void CheckStorable(const StringBase& name, std::size_t depth, const StringBase& text)
{
    if (depth > kMaxDepth || !IsXmlName(ToUtf8(name)))
        throw dxs::Exception(IDS_ERR_REG_BAD_DATA, name, name);
    CheckText(name, text);
}

XmlElement* ChildIndex::Find(const StringBase& name) const
{
    const auto found = m_children.find(ToUtf8(name));
    return found == m_children.end() ? nullptr : found->second;
}

NameList ChildIndex::GetNames() const
{
    NameList names;
    for (const auto& entry : m_children)
        names.emplace_back(FromUtf8(entry.first));
    // The code page orders some letters differently from UTF-8.
    std::ranges::sort(names);
    return names;
}

void ChildIndex::Enter(XmlElement& child)
{
    child.GetAccess();
    CheckUnused(child.GetName());
    m_children.emplace(child.GetName(), &child);
}

XmlElement& ChildIndex::Create(const StringBase& name, const StringBase& text)
{
    const std::string elementName = ToUtf8(name);
    CheckStorable(name, m_parent.GetDepth() + 1, text);
    CheckUnused(elementName);

    XmlElement& child = m_parent.AddSubElement(elementName);
    child.SetText(ToUtf8(text));
    child.SetType(m_kind == Kind::Topics ? kTopicType : kTopicKeyType);
    if (m_kind == Kind::Topics)
        MarkAsTopic(child);
    Enter(child);
    return child;
}

XmlElement& ChildIndex::FindOrCreate(const StringBase& name, const StringBase& text)
{
    XmlElement* const child = Find(name);
    return child ? *child : Create(name, text);
}

void ChildIndex::Remove(const StringBase& name)
{
    const auto entry = m_children.extract(ToUtf8(name));
    if (!entry)
        return;

    m_parent.RemoveSubElement(*entry.mapped());
    if (!m_parent.IsRoot() && !m_parent.HasChildren())
        MarkAsTopic(m_parent);
}

void ChildIndex::CheckUnused(const std::string& elementName) const
{
    if (m_children.contains(elementName))
        throw dxs::Exception(m_kind == Kind::Topics ? IDS_ERR_FILE_EXISTS : IDS_ERR_REG_BAD_DATA);
}

void XmlTopicKeyElemAccess::Validate()
{
    Require(!GetElement().HasChildren());
}

void XmlTopicElemAccess::Validate()
{
    Require(!GetElement().IsRoot());
    DropWhiteSpace(GetElement());
    for (const auto& child : GetElement().GetChildren())
    {
        if (child->GetType() == kAnyType)
            child->SetType(child->HasChildren() ? kTopicType : kTopicKeyType);
        const bool isTopic = child->GetType() == kTopicType;
        Require(isTopic || child->GetType() == kTopicKeyType);
        (isTopic ? m_topics : m_keys).Enter(*child);
    }
}

XmlTopicElemAccess* XmlTopicElemAccess::GetParentTopic() const
{
    Require(!GetElement().IsRoot());
    XmlElement& parent = *GetElement().GetParent();
    return parent.IsRoot() ? nullptr : &AccessOf<XmlTopicElemAccess>(parent);
}

XmlTopicElemAccess& XmlTopicElemAccess::GetSubTopic(const StringBase& name)
{
    return AccessOf<XmlTopicElemAccess>(m_topics.FindOrCreate(name));
}

XmlTopicElemAccess& XmlTopicElemAccess::CreateSubTopic(const StringBase& name)
{
    return AccessOf<XmlTopicElemAccess>(m_topics.Create(name));
}

StringBase XmlTopicElemAccess::ReadKey(const StringBase& name, const StringBase& defaultText)
{
    return FromUtf8(m_keys.FindOrCreate(name, defaultText).GetText());
}

void XmlTopicElemAccess::WriteKey(const StringBase& name, const StringBase& text)
{
    CheckText(name, text);
    m_keys.FindOrCreate(name).SetText(ToUtf8(text));
}

XmlTopicKeyElemAccess& XmlTopicElemAccess::CreateKey(const StringBase& name, const StringBase& text)
{
    return AccessOf<XmlTopicKeyElemAccess>(m_keys.Create(name, text));
}

XmlConfElemAccess& XmlConfElemAccess::Of(XmlElement& root)
{
    root.SetType(kSettingsType);
    return AccessOf<XmlConfElemAccess>(root);
}

void XmlConfElemAccess::Validate()
{
    Require(GetElement().IsRoot());
    DropWhiteSpace(GetElement());
    for (const auto& child : GetElement().GetChildren())
    {
        if (child->GetType() == kAnyType)
            child->SetType(kTopicType);
        Require(child->GetType() == kTopicType);
        m_topics.Enter(*child);
    }
}

XmlTopicElemAccess& XmlConfElemAccess::GetTopic(const StringBase& name)
{
    return AccessOf<XmlTopicElemAccess>(m_topics.FindOrCreate(name));
}

XmlTopicElemAccess& XmlConfElemAccess::CreateTopic(const StringBase& name)
{
    return AccessOf<XmlTopicElemAccess>(m_topics.Create(name));
}

void XmlConfElemAccess::SetAttribute(const StringBase& name, const StringBase& text)
{
    CheckText(name, text);
    GetElement().SetAttribute(name, ToUtf8(text));
}

} // namespace Xml
