#pragma once

// The records of a container file: a header, a list of topics and a block of contents. All numbers are little-endian.

#include <array>
#include <cstddef>
#include <cstdint>

namespace dxs
{

inline constexpr std::uint16_t kBiffMagic = 0xFF1A;
inline constexpr std::array kBiffSignature{'D', 'A', 'X', 'O', 'B', 'I', 'F', 'F'};
inline constexpr std::uint32_t kBiffMaxListLength = 0xFFF0;

struct BiffHeader
{
    std::uint16_t magic;
    std::uint8_t formatMajor;
    std::uint8_t formatMinor;
    std::uint32_t listOffset;
    std::array<char, kBiffSignature.size()> signature;
    std::uint32_t listLength;
    std::uint16_t headerSize;
    std::uint16_t crc; ///< The CRC-16 of the fields above.
};
static_assert(sizeof(BiffHeader) == 24);
static_assert(offsetof(BiffHeader, listOffset) == 4 && offsetof(BiffHeader, signature) == 8);
static_assert(offsetof(BiffHeader, listLength) == 16 && offsetof(BiffHeader, crc) == 22);

/// The types that all containers share, with their data. Each file type adds numbers of its own.
enum class BiffTopicType : std::uint16_t
{
    End = 0x001,           ///< BiffEnd
    Specification = 0x008, ///< UTF-16 text, up to a zero or the end of the data
    Version = 0x009,       ///< FormatVersion
    FileType = 0x00C,      ///< GUID
    Contents = 0x102,      ///< BiffContents
    Opaque = 0x104,        ///< Anything.
    ContentsCrc = 0x108,   ///< The CRC-32 of the contents.
};

/// Several types end the list, but only BiffTopicType::End brings a checksum.
constexpr bool EndsTopicList(BiffTopicType type)
{
    return type < BiffTopicType::Specification;
}

struct BiffTopicHead
{
    BiffTopicType type;
    std::uint16_t length; ///< Of the whole topic, this head included.
};
static_assert(sizeof(BiffTopicHead) == 4);

struct BiffEnd
{
    std::uint16_t value;
    std::uint16_t crc; ///< The CRC-16 of the header and of the list up to here, wherever the list lies.
};
static_assert(sizeof(BiffEnd) == 4);

struct BiffContents
{
    std::uint32_t offset;
    std::uint32_t length;
};
static_assert(sizeof(BiffContents) == 8);

} // namespace dxs
