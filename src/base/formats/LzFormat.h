#pragma once

// What the LZ packer and expander agree on.
//
// A stream is a sequence of codes, stored least significant bit first, with no header, length or end code; its last
// byte is padded with zeros. A code is a flag bit and a value: after 0 a literal, after 1 the index of a dictionary
// entry in as few bits as the entries so far need. The first code is a literal.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dxs
{

using LzCode = std::uint32_t;

/// The strings that have a code. The first codes stand for the literals; each later one for an earlier string
/// extended by one literal.
class LzDictionary
{
public:
    struct Entry
    {
        LzCode prefix;
        std::uint8_t suffix;
    };

    /// Room for 2^(dictBits + 1) codes. Raises std::invalid_argument unless literals have 1 to 8 bits and leave room
    /// for entries.
    LzDictionary(unsigned literalBits, unsigned dictBits);

    unsigned LiteralBits() const { return m_literalBits; }
    LzCode FirstFree() const { return LzCode{1} << m_literalBits; }
    LzCode NextCode() const { return FirstFree() + static_cast<LzCode>(m_entries.size()); }
    LzCode Size() const { return m_size; }
    bool IsFull() const { return NextCode() == m_size; }
    bool IsLiteral(LzCode code) const { return code < FirstFree(); }

    /// The entry of a code from FirstFree up to NextCode.
    const Entry& operator[](LzCode code) const { return m_entries[code - FirstFree()]; }
    void Add(LzCode prefix, std::uint8_t suffix) { m_entries.push_back({prefix, suffix}); }
    void Clear() { m_entries.clear(); }

    /// The bits that the index of an entry takes in the stream while `highestCode` is the highest code possible.
    unsigned IndexBits(LzCode highestCode) const;

private:
    unsigned m_literalBits;
    LzCode m_size = 0;
    std::vector<Entry> m_entries;
};

/// A position in a buffer of bit fields, which are stored least significant bit first. It may pass the buffer's end.
template <typename Byte>
class LzBitCursor
{
public:
    static constexpr unsigned kByteBits = 8;

    LzBitCursor() = default;
    explicit LzBitCursor(std::span<Byte> bytes) : m_bytes(bytes) {}

    std::size_t WholeBytesPassed() const { return m_position / kByteBits; }
    bool AtEnd() const { return WholeBytesPassed() >= m_bytes.size(); }
    bool Holds(unsigned bits) const { return m_position + bits <= m_bytes.size() * kByteBits; }

    void StepBack(unsigned bits) { m_position -= bits; }

    /// Bits beyond the end read as 0.
    std::uint32_t Read(unsigned bits)
    {
        std::uint32_t value = 0;
        for (unsigned bit = 0; bit < bits; ++bit, ++m_position)
        {
            if (!AtEnd() && (m_bytes[WholeBytesPassed()] & Mask()) != 0)
                value |= 1U << bit;
        }
        return value;
    }

    /// Bits beyond the end are dropped.
    void Write(std::uint32_t value, unsigned bits)
    {
        for (unsigned bit = 0; bit < bits; ++bit, ++m_position)
        {
            if (AtEnd())
                continue;
            Byte& byte = m_bytes[WholeBytesPassed()];
            byte = static_cast<Byte>((value >> bit & 1U) != 0 ? byte | Mask() : byte & ~Mask());
        }
    }

    void PadToByte() { Write(0, static_cast<unsigned>((kByteBits - m_position % kByteBits) % kByteBits)); }

private:
    unsigned Mask() const { return 1U << m_position % kByteBits; }

    std::span<Byte> m_bytes;
    std::size_t m_position = 0;
};

using LzBitReader = LzBitCursor<const std::uint8_t>;
using LzBitWriter = LzBitCursor<std::uint8_t>;

} // namespace dxs
