#pragma once

#include "base/File.h"
#include "base/formats/BiffFormat.h"
#include "framework/Bytes.h"

#include <span>
#include <vector>

namespace dxs
{

/// One topic of a container file. Its data points into the list that it came from.
struct BiffTopic
{
    BiffTopicType type;
    ByteView data;
};

/// The header and the topics of a container file, read and found sound.
class BiffTopicList
{
public:
    /// Raises IDS_ERR_FILE_TYPE, IDS_ERR_FILE_HEADER, IDS_ERR_FILE_CRC, IDS_ERR_FILE_CORRUPT or the
    /// file's own error.
    explicit BiffTopicList(File& file);
    BiffTopicList(const BiffTopicList&) = delete;
    BiffTopicList& operator=(const BiffTopicList&) = delete;

    /// Never empty: the last topic is the one that ends the list.
    std::span<const BiffTopic> GetTopics() const { return m_topics; }

    /// Changes the beginning of a topic's data, in memory only.
    void Overwrite(const BiffTopic& topic, ByteView data);

    /// The error for a topic that does not fit into the list, or is too short for its type.
    [[noreturn]] static void ThrowBadTopicLength();

private:
    std::size_t OffsetOfData(const BiffTopic& topic) const;

    Bytes m_bytes;
    std::vector<BiffTopic> m_topics;
};

} // namespace dxs
