#include "support/ContainerBuilder.h"

#include "support/Files.h"

#include <array>
#include <fstream>

namespace test
{
namespace
{

constexpr std::uint16_t kMagic = 0xFF1A;
constexpr std::uint16_t kFormatVersion = 0x0001;

constexpr std::uint16_t kEndTopic = 1;
constexpr std::uint16_t kSpecificationTopic = 8;
constexpr std::uint16_t kVersionTopic = 9;
constexpr std::uint16_t kFileTypeTopic = 12;
constexpr std::uint16_t kContentsTopic = 258;
constexpr std::uint16_t kContentsCrcTopic = 264;

constexpr std::size_t kTopicHeadSize = 4;
constexpr std::size_t kEndTopicSize = 8;

constexpr std::uint32_t kCrc16Polynomial = 0xA001;
constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320;

constexpr std::uint32_t DivideByte(std::uint32_t value, std::uint32_t polynomial)
{
    for (int bit = 0; bit < 8; ++bit)
        value = (value & 1) != 0 ? (value >> 1) ^ polynomial : value >> 1;
    return value;
}

constexpr auto kCrc32Table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte)
        table[byte] = DivideByte(byte, kCrc32Polynomial);
    return table;
}();

std::string Word(std::size_t value)
{
    return std::string(AsText(BytesOf(static_cast<std::uint16_t>(value))));
}

std::string DoubleWord(std::size_t value)
{
    return std::string(AsText(BytesOf(static_cast<std::uint32_t>(value))));
}

std::string Crc16Of(std::string_view bytes)
{
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : TextBytes(bytes))
        crc = DivideByte(crc ^ byte, kCrc16Polynomial);
    return Word(crc);
}

std::string TopicBytes(std::uint16_t type, std::string_view data)
{
    return Word(type) + Word(kTopicHeadSize + data.size()) + std::string(data);
}

} // namespace

std::uint32_t PlainCrc32(ByteView bytes, std::uint32_t crc)
{
    crc = ~crc;
    for (const std::uint8_t byte : bytes)
        crc = (crc >> 8) ^ kCrc32Table[static_cast<std::uint8_t>(crc ^ byte)];
    return ~crc;
}

ContainerBuilder& ContainerBuilder::Specification(std::string_view text)
{
    std::string units;
    for (const std::uint8_t character : TextBytes(text))
        units += Word(character);
    return Topic(kSpecificationTopic, units + Word(0));
}

ContainerBuilder& ContainerBuilder::Version(std::uint16_t major, std::uint16_t minor)
{
    return Topic(kVersionTopic, Word(major) + Word(minor));
}

ContainerBuilder& ContainerBuilder::FileType(const GUID& guid)
{
    return Topic(kFileTypeTopic, AsText(BytesOf(guid)));
}

ContainerBuilder& ContainerBuilder::Topic(std::uint16_t type, std::string_view data)
{
    return Raw(TopicBytes(type, data));
}

ContainerBuilder& ContainerBuilder::Raw(std::string_view bytes)
{
    m_topics += bytes;
    return *this;
}

ContainerBuilder& ContainerBuilder::Contents(std::string piece, std::uint32_t repetitions)
{
    m_piece = std::move(piece);
    m_repetitions = repetitions;
    return *this;
}

ContainerBuilder& ContainerBuilder::WithoutContentsCrc()
{
    m_hasContentsCrc = false;
    return *this;
}

ContainerBuilder& ContainerBuilder::WithoutEndTopic()
{
    m_hasEndTopic = false;
    return *this;
}

ContainerBuilder& ContainerBuilder::Gap(std::uint32_t size)
{
    m_gap = size;
    return *this;
}

std::string ContainerBuilder::Build() const
{
    std::string bytes = UpToContents();
    for (std::uint32_t count = 0; count < m_repetitions; ++count)
        bytes += m_piece;
    return bytes;
}

std::string ContainerBuilder::WriteTo(const std::string& path) const
{
    std::string fullPath = PutFile(path, UpToContents());
    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(fullPath, std::ios::binary | std::ios::app);
    for (std::uint32_t count = 0; count < m_repetitions; ++count)
        file << m_piece;
    file.close();
    return fullPath;
}

std::string ContainerBuilder::ContentsTopics(std::size_t contentsOffset) const
{
    if (m_repetitions == 0)
        return {};
    std::string place =
        TopicBytes(kContentsTopic, DoubleWord(contentsOffset) + DoubleWord(m_piece.size() * m_repetitions));
    if (!m_hasContentsCrc)
        return place;

    std::uint32_t crc = 0;
    for (std::uint32_t count = 0; count < m_repetitions; ++count)
        crc = PlainCrc32(TextBytes(m_piece), crc);
    return place + TopicBytes(kContentsCrcTopic, DoubleWord(crc));
}

std::string ContainerBuilder::UpToContents() const
{
    const std::size_t listOffset = kHeaderSize + m_gap;
    const std::size_t listLength = m_topics.size() + ContentsTopics(0).size() + (m_hasEndTopic ? kEndTopicSize : 0);

    std::string header = Word(kMagic) + Word(kFormatVersion) + DoubleWord(listOffset) + "DAXOBIFF" +
                         DoubleWord(listLength) + Word(kHeaderSize);
    header += Crc16Of(header);

    std::string list = m_topics + ContentsTopics(listOffset + listLength);
    if (m_hasEndTopic)
    {
        list += Word(kEndTopic) + Word(kEndTopicSize) + Word(0);
        list += Crc16Of(header + list);
    }
    return header + std::string(m_gap, '?') + list;
}

} // namespace test
