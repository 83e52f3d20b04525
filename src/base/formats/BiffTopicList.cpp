/*
 * Reads header and topic list into one buffer, cuts the list into topics and verifies both
 * checksums, all in the constructor. The header is checked before its offset and length are used.
 * Topics are views into m_bytes, so that buffer must not be resized or replaced while they are in
 * use.
 */
#include "base/formats/BiffTopicList.h"

#include "base/Exception.h"
#include "base/formats/Crc.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <cassert>

namespace dxs
{
namespace
{

void VerifyCrc(const File& file, ByteView bytes, const StringBase& suffix)
{
    const ErrorLocation location(file.GetName(), /*joinsOuter=*/false);
    Crc16().Verify(bytes, suffix);
}

BiffHeader ReadFileHeader(File& file)
{
    BiffHeader header{};
    file.Seek(0);
    file.Read(&header, sizeof(header), /*exact=*/true);

    if (header.magic != kBiffMagic || header.signature != kBiffSignature)
        throw Exception(IDS_ERR_FILE_TYPE, " (no DAXO-BIFF)");
    // The limit also bounds the buffer of ReadHeaderAndList: at most 24 + 65520 = 65544 bytes.
    if (header.listLength > kBiffMaxListLength || header.headerSize != sizeof(header))
        throw Exception(IDS_ERR_FILE_HEADER, " (invalid DAXO-BIFF header contents)");
    VerifyCrc(file, BytesOf(header), " (DAXO-BIFF header)");
    return header;
}

/// The header with the list directly behind it, which is how the list's checksum sees them.
Bytes ReadHeaderAndList(File& file)
{
    const BiffHeader header = ReadFileHeader(file);
    Bytes bytes(sizeof(header) + header.listLength);
    std::ranges::copy(BytesOf(header), bytes.begin());
    file.Seek(header.listOffset);
    file.Read(bytes.data() + sizeof(header), header.listLength, /*exact=*/true);
    return bytes;
}

BiffTopic TopicAt(ByteView bytes, std::size_t offset)
{
    const auto head = ReadRecord<BiffTopicHead>(bytes, offset);
    // The length counts the head, so 4 means a topic without data. A smaller one would make the
    // subspan below invalid.
    if (!head || head->length < sizeof(BiffTopicHead))
        BiffTopicList::ThrowBadTopicLength();
    // Gives nothing when the claimed length runs past the end of the list.
    const auto topic = Slice(bytes, offset, head->length);
    if (!topic)
        BiffTopicList::ThrowBadTopicLength();
    return {head->type, topic->subspan(sizeof(BiffTopicHead))};
}

} // namespace

BiffTopicList::BiffTopicList(File& file) : m_bytes(ReadHeaderAndList(file))
{
    std::size_t offset = sizeof(BiffHeader);
    do
    {
        // A topic of length 20 at offset 24 has 16 bytes of data, so the next begins at 44. A list
        // without an ending topic runs out of bytes, and TopicAt then throws.
        m_topics.push_back(TopicAt(m_bytes, offset));
        offset += sizeof(BiffTopicHead) + m_topics.back().data.size();
    } while (!EndsTopicList(m_topics.back().type));

    const BiffTopic& last = m_topics.back();
    if (last.type != BiffTopicType::End)
        return;

    // The checksum has its fixed place, whatever length the topic claims.
    const auto checked = Slice(m_bytes, 0, OffsetOfData(last) + sizeof(BiffEnd));
    if (!checked)
        ThrowBadTopicLength();
    VerifyCrc(file, *checked, " (DAXO-BIFF topic list)");
}

// The topic must come from this list, and the data must not be longer than the topic's. Bytes
// behind the new data stay as they are, and no checksum is renewed.
void BiffTopicList::Overwrite(const BiffTopic& topic, ByteView data)
{
    assert(data.size() <= topic.data.size());
    std::ranges::copy(data, m_bytes.data() + OffsetOfData(topic));
}

void BiffTopicList::ThrowBadTopicLength()
{
    throw Exception(IDS_ERR_FILE_CORRUPT, " (bad topic length)");
}

std::size_t BiffTopicList::OffsetOfData(const BiffTopic& topic) const
{
    // Works for empty data too, since such a view still points just behind its head.
    return static_cast<std::size_t>(topic.data.data() - m_bytes.data());
}

} // namespace dxs
