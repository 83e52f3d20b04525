#include "base/formats/Crc.h"

#include "base/Exception.h"
#include "resources/ErrorIds.h"

#include <array>
#include <climits>

namespace dxs
{
namespace
{

// Both polynomials are reflected: the lowest bit of a byte goes in first.
constexpr std::uint16_t kCrc16Polynomial = 0xA001;
constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320;

// What any block leaves in the running value once its own checksum has followed it.
constexpr std::uint16_t kCrc16Residue = 0;
constexpr std::uint32_t kCrc32Residue = 0xDEBB20E3;

template <typename Value>
using Table = std::array<Value, UINT8_MAX + 1>;

template <typename Value>
constexpr Table<Value> MakeTable(Value polynomial)
{
    Table<Value> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
    {
        auto value = static_cast<Value>(byte);
        for (int bit = 0; bit < CHAR_BIT; ++bit)
            value = static_cast<Value>((value >> 1) ^ ((value & 1) != 0 ? polynomial : 0U));
        table[byte] = value;
    }
    return table;
}

template <typename Value>
constexpr Value AddByte(const Table<Value>& table, Value value, std::uint8_t byte)
{
    return static_cast<Value>((value >> CHAR_BIT) ^ table[static_cast<std::uint8_t>(value ^ byte)]);
}

// Contents may be large, so the CRC-32 takes a word at a time. Table n holds the effect of a byte that n more bytes
// follow, which makes the look-ups for one word independent of each other.
using Word = std::uint64_t;

constexpr auto MakeWordTables()
{
    std::array<Table<std::uint32_t>, sizeof(Word)> tables{MakeTable(kCrc32Polynomial)};
    for (std::size_t following = 1; following < tables.size(); ++following)
    {
        for (std::size_t byte = 0; byte < tables[following].size(); ++byte)
            tables[following][byte] = AddByte(tables[0], tables[following - 1][byte], 0);
    }
    return tables;
}

constexpr auto kCrc16Table = MakeTable(kCrc16Polynomial);
constexpr auto kCrc32Tables = MakeWordTables();

std::uint32_t AddWord(std::uint32_t value, Word word)
{
    word ^= value;
    std::uint32_t result = 0;
#pragma GCC unroll 8
    for (std::size_t index = 0; index < sizeof(Word); ++index)
        result ^= kCrc32Tables[sizeof(Word) - 1 - index][static_cast<std::uint8_t>(word >> (index * CHAR_BIT))];
    return result;
}

} // namespace

void Crc16::Update(ByteView bytes)
{
    for (const std::uint8_t byte : bytes)
        m_value = AddByte(kCrc16Table, m_value, byte);
}

void Crc16::Verify(ByteView bytes, const StringBase& suffix)
{
    Update(bytes);
    if (m_value != kCrc16Residue)
        throw Exception(IDS_ERR_FILE_CRC, suffix);
}

void Crc32::Update(ByteView bytes)
{
    std::uint32_t value = m_value;
    while (const auto word = ReadRecord<Word>(bytes))
    {
        value = AddWord(value, *word);
        bytes = bytes.subspan(sizeof(Word));
    }
    for (const std::uint8_t byte : bytes)
        value = AddByte(kCrc32Tables[0], value, byte);
    m_value = value;
}

void Crc32::Verify(ByteView bytes, const StringBase& suffix)
{
    Update(bytes);
    if (m_value != kCrc32Residue)
        throw Exception(IDS_ERR_FILE_CRC, suffix);
}

} // namespace dxs
