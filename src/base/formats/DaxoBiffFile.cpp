#include "base/formats/DaxoBiffFile.h"

#include "base/Exception.h"
#include "base/WideText.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <array>

namespace dxs
{
namespace
{

constexpr std::size_t kPieceSize = 4096;

static_assert(sizeof(FormatVersion) == 4 && offsetof(FormatVersion, minor) == 2, "the data of a version topic");

template <typename Record>
Record RecordOf(const BiffTopic& topic)
{
    const auto record = ReadRecord<Record>(topic.data);
    if (!record)
        BiffTopicList::ThrowBadTopicLength();
    return *record;
}

StringBase TextOf(const BiffTopic& topic)
{
    // The text may fill the topic, but the conversion counts on room for a terminator.
    Bytes area(topic.data.size() + sizeof(char16_t));
    std::ranges::copy(topic.data, area.begin());
    return WideTextToNarrow(area);
}

} // namespace

DaxoBiffFile::DaxoBiffFile(const FileTypeDescriptor& descriptor) : m_descriptor(descriptor) {}

void DaxoBiffFile::Open(const StringBase& name, FileMode mode)
{
    m_found = {};
    m_topics.reset();
    m_writtenCrc = {};

    if (!name.empty())
        SetName(name);
    File::Open(mode);
    ReadHeader();
}

void DaxoBiffFile::ReadHeader()
{
    m_found = {};
    for (const BiffTopic* topic = FirstTopic(); topic; topic = NextTopic(topic))
        HandleTopic(*topic);

    Seek(m_found.contents.offset);
    if (!m_found.fileType && m_descriptor.RequiresGuid())
        throw Exception(IDS_ERR_FILE_CORRUPT);
}

const BiffTopic* DaxoBiffFile::FirstTopic()
{
    if (!m_topics)
        m_topics.emplace(*this);
    return &m_topics->GetTopics().front();
}

const BiffTopic* DaxoBiffFile::NextTopic(const BiffTopic* topic)
{
    return EndsTopicList(topic->type) ? nullptr : topic + 1;
}

void DaxoBiffFile::VerifyContentsCrc()
{
    if (!m_found.contentsTopic)
        return;

    Seek(m_found.contents.offset);
    try
    {
        if (m_found.contents.length != 0)
            CheckContents();
    }
    catch (...)
    {
        Seek(m_found.contents.offset);
        throw;
    }
    Seek(m_found.contents.offset);
}

void DaxoBiffFile::Write(const void* data, std::size_t size)
{
    if (!m_topics || !m_found.contentsTopic)
        throw Exception(IDS_ERR_FILE_CORRUPT);

    File::Write(data, size);
    m_writtenCrc.Update({static_cast<const std::uint8_t*>(data), size});
    m_found.contents.length += static_cast<std::uint32_t>(size);
    m_topics->Overwrite(*m_found.contentsTopic, BytesOf(m_found.contents));
}

void DaxoBiffFile::HandleTopic(const BiffTopic& topic)
{
    switch (topic.type)
    {
    case BiffTopicType::Specification:
        m_found.specification = TextOf(topic);
        if (!m_descriptor.AcceptsText(m_found.specification))
            throw Exception(IDS_ERR_FILE_TYPE);
        break;
    case BiffTopicType::Version:
        m_descriptor.CheckVersion(m_found.version.emplace(RecordOf<FormatVersion>(topic)));
        break;
    case BiffTopicType::FileType:
        if (!m_descriptor.AcceptsGuid(m_found.fileType.emplace(RecordOf<GUID>(topic))))
            throw Exception(IDS_ERR_FILE_CORRUPT);
        break;
    case BiffTopicType::Contents:
        m_found.contents = RecordOf<BiffContents>(topic);
        m_found.contentsTopic = &topic;
        break;
    case BiffTopicType::ContentsCrc:
        m_found.contentsCrc = RecordOf<std::uint32_t>(topic);
        break;
    case BiffTopicType::Opaque:
        m_found.opaque = &topic;
        break;
    default:
        break;
    }
}

void DaxoBiffFile::CheckContents()
{
    Crc32 crc;
    std::array<std::uint8_t, kPieceSize> piece{};
    for (std::size_t remaining = m_found.contents.length; remaining != 0;)
    {
        const std::size_t size = Read(piece.data(), std::min(remaining, piece.size()), /*exact=*/true);
        crc.Update({piece.data(), size});
        remaining -= size;
    }

    if (!m_found.contentsCrc)
        throw Exception(IDS_ERR_FILE_CORRUPT, "(no contents data CRC available)");
    crc.Verify(BytesOf(*m_found.contentsCrc), " (contents data)");
}

} // namespace dxs
