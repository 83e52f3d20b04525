#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Xml
{

class XmlElemAccess;

/// The attribute that carries an element's type, and the type of an element without it.
inline constexpr char kTypeAttribute[] = "type";
inline constexpr char kAnyType[] = "AnyType";

/// How deep an element may lie below the root. Trees are walked recursively, on a stack that belongs to the host.
inline constexpr std::size_t kMaxDepth = 500;

/// One element of a tree in memory, owner of its children and its access object.
///
/// Names and texts are UTF-8, so that a document keeps the characters that the Windows code page lacks.
class XmlElement
{
public:
    using Attributes = std::map<std::string, std::string>;
    using Children = std::vector<std::unique_ptr<XmlElement>>;

    /// Makes a root. The type is the attribute "type", or "AnyType" when that is missing or empty.
    explicit XmlElement(std::string name, Attributes attributes = {});
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;
    ~XmlElement();

    const std::string& GetName() const { return m_name; }

    XmlElement* GetParent() const { return m_parent; }
    bool IsRoot() const { return m_parent == nullptr; }
    /// 0 for the root.
    std::size_t GetDepth() const { return m_depth; }

    const std::string& GetText() const { return m_text; }
    bool HasText() const { return !m_text.empty(); }
    void SetText(std::string text) { m_text = std::move(text); }
    void AppendText(std::string_view text) { m_text += text; }

    const std::string& GetType() const { return m_type; }
    /// Leaves the attributes as they are, and only those are written out.
    void SetType(std::string type) { m_type = std::move(type); }

    const Attributes& GetAttributes() const { return m_attributes; }
    void SetAttribute(const std::string& name, std::string value) { m_attributes[name] = std::move(value); }

    /// In the order in which they were added.
    const Children& GetChildren() const { return m_children; }
    bool HasChildren() const { return !m_children.empty(); }
    XmlElement& AddSubElement(std::string name, Attributes attributes = {});
    /// Destroys a child with everything below it. Any other element is left alone.
    void RemoveSubElement(const XmlElement& child);

    /// The access object for the element's type. The first call makes it and passes on the error of its validation.
    XmlElemAccess& GetAccess();

private:
    std::string m_name;
    Attributes m_attributes;
    std::string m_type;
    std::string m_text;
    XmlElement* m_parent = nullptr;
    std::size_t m_depth = 0;
    Children m_children;
    std::unique_ptr<XmlElemAccess> m_access;
};

} // namespace Xml
