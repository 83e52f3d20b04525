#pragma once

#include "base/settings/ProfilingImpl.h"
#include "base/xml/SettingsAccess.h"

#include <memory>
#include <optional>
#include <vector>

namespace dxs
{

/// Settings in an XML file, which SetFile reads whole and Flush writes whole. The destructor does not flush.
///
/// Names are case-sensitive and must be XML names; one that is not, or a text with a control character, is refused with
/// IDS_ERR_REG_BAD_DATA before anything changes. Reads, listings and DeleteValue create what is missing; HasSection and
/// HasValue do not. Where a section is needed and none is selected, "General" is.
class ProfilingXml final : public ProfilingImpl
{
public:
    ProfilingXml();

    /// Discards unsaved changes. A file that is missing, empty or unreadable gives an empty document.
    /// Raises Xml::Exception for a malformed file, and dxs::Exception for one that is no settings document.
    void SetFile(const StringBase& name) override;
    /// These three are attributes of the document at hand, so they come after SetFile.
    void SetProduct(const StringBase& name) override;
    void SetApplication(const StringBase& name) override;
    void SetVersion(int major, int minor) override;

    /// Writes only a document that changed. Gives false, without touching the file, when SetFile could not load
    /// what it holds.
    [[nodiscard]] bool Flush() override;

    void SetSection(const StringBase& name) override;
    void PushSection(const StringBase& name) override;
    void PopSection() override;
    StringBase GetSection() override;
    StringList GetSectionPath() const override { return m_document.path; }
    void SetSectionPath(const StringList& path) override;
    bool HasSection() override;
    StringList GetSections() override;
    StringList GetKeys() override;
    /// Removes the section itself with everything below it, and leaves it as PopSection does.
    void DeleteSection() override;
    void DeleteSubsection(const StringBase& name) override;

    bool HasValue(const StringBase& key) override;
    void DeleteValue(const StringBase& key) override;
    StringBase GetString(const StringBase& key) override;
    void WriteString(const StringBase& key, const StringBase& text) override;
    /// A negative text gives its 32 bits: "-1" is 4294967295.
    std::uint64_t GetUInt(const StringBase& key) override;

private:
    void SetDocument(std::unique_ptr<Xml::XmlElement> root);
    Xml::XmlConfElemAccess& Root();
    void EnsureSelection();

    /// The current section if it exists.
    Xml::XmlTopicElemAccess* Locate();
    /// The current section, created with its parents as needed; none while no section is selected.
    Xml::XmlTopicElemAccess* Make();
    /// The section into which the value can be written.
    Xml::XmlTopicElemAccess& MakeFor(const StringBase& key, const StringBase& text);
    /// Goes one section further along the path, creating it if it is missing.
    void Descend();

    /// The file's contents in memory, and where in them the current section lies.
    struct Document
    {
        std::unique_ptr<Xml::XmlElement> root;
        /// The document as the file holds it; none when SetFile could not load all that the file holds.
        std::optional<StringBase> savedText;
        /// The names of the current section and its parents, from the top down.
        StringList path;
        /// The sections found so far for the leading names of the path.
        std::vector<Xml::XmlTopicElemAccess*> found;
    };

    Document m_document;
};

} // namespace dxs
