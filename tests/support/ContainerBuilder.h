#pragma once

// Container files for tests. Nothing here uses the reader's code or its checksums, so the two check each other.

#include "framework/Bytes.h"
#include "framework/Win32.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace test
{

/// The textbook CRC-32, one table look-up for each byte. `crc` is the checksum of the bytes before these.
std::uint32_t PlainCrc32(ByteView bytes, std::uint32_t crc = 0);

/// Puts together a sound container: the header, the topics in the order of the calls, the end topic, the contents.
class ContainerBuilder
{
public:
    static constexpr std::size_t kHeaderSize = 24;

    ContainerBuilder& Specification(std::string_view text);
    ContainerBuilder& Version(std::uint16_t major, std::uint16_t minor);
    ContainerBuilder& FileType(const GUID& guid);
    ContainerBuilder& Topic(std::uint16_t type, std::string_view data = {});
    /// Bytes for the topic list that need not be a topic.
    ContainerBuilder& Raw(std::string_view bytes);

    /// `piece`, so many times over. Brings the topics for place and checksum, which stand last before the end topic.
    ContainerBuilder& Contents(std::string piece, std::uint32_t repetitions = 1);

    ContainerBuilder& WithoutContentsCrc();
    ContainerBuilder& WithoutEndTopic();
    /// Leaves unused bytes between the header and the topic list.
    ContainerBuilder& Gap(std::uint32_t size);

    std::string Build() const;
    /// Writes the file piece by piece, so it may be of any size. Returns its full path.
    std::string WriteTo(const std::string& path) const;

private:
    std::string ContentsTopics(std::size_t contentsOffset) const;
    std::string UpToContents() const;

    std::string m_topics;
    std::string m_piece;
    std::uint32_t m_repetitions = 0;
    std::uint32_t m_gap = 0;
    bool m_hasContentsCrc = true;
    bool m_hasEndTopic = true;
};

} // namespace test
