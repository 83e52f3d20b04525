#pragma once

#include "base/File.h"
#include "base/formats/BiffTopicList.h"
#include "base/formats/Crc.h"
#include "base/formats/FileTypeDescriptor.h"

#include <optional>

namespace dxs
{

/// Reads a container file (*.dxb) and checks it against a file type.
///
/// Whatever the file holds, it passes or raises a numbered dxs::Exception. Topics stay valid until the next Open.
class DaxoBiffFile : public File
{
public:
    explicit DaxoBiffFile(const FileTypeDescriptor& descriptor);

    /// Opens the file and calls ReadHeader. An empty name stands for the one used before.
    void Open(const StringBase& name, FileMode mode = FileMode::Read);

    /// Checks the header and the topic list, hands every topic to HandleTopic and moves to the contents.
    void ReadHeader();

    /// Reads the topic list if that has not succeeded yet. Never null.
    const BiffTopic* FirstTopic();
    /// Null after the topic that ends the list.
    static const BiffTopic* NextTopic(const BiffTopic* topic);

    /// What the topics said.
    const std::optional<GUID>& GetFileType() const { return m_found.fileType; }
    const StringBase& GetSpecification() const { return m_found.specification; }
    const std::optional<FormatVersion>& GetVersion() const { return m_found.version; }
    const BiffTopic* GetOpaqueTopic() const { return m_found.opaque; }

    /// Checks the contents against their stored checksum, in constant memory, and moves back to their start even when
    /// the check fails. Missing or empty contents pass.
    void VerifyContentsCrc();

    /// Writes further contents, which count towards GetWrittenCrc and the length in the contents topic (in memory).
    /// Raises IDS_ERR_FILE_CORRUPT when there is no such topic.
    void Write(const void* data, std::size_t size) override;
    std::uint32_t GetWrittenCrc() const { return m_writtenCrc.GetValue(); }

protected:
    /// Interprets the shared topic types and skips all others.
    virtual void HandleTopic(const BiffTopic& topic);

private:
    struct Findings
    {
        std::optional<GUID> fileType;
        StringBase specification;
        std::optional<FormatVersion> version;
        const BiffTopic* contentsTopic = nullptr;
        BiffContents contents{};
        std::optional<std::uint32_t> contentsCrc;
        const BiffTopic* opaque = nullptr;
    };

    void CheckContents();

    FileTypeDescriptor m_descriptor;
    std::optional<BiffTopicList> m_topics;
    Findings m_found;
    Crc32 m_writtenCrc;
};

} // namespace dxs
