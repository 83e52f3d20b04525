#include "support/Mutation.h"

#include "framework/Win32.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace test
{
namespace
{

constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kMostChanges = 4;
constexpr std::size_t kLongestPiece = 64;
constexpr std::array<std::uint32_t, 10> kExtremes = {0,      1,      0x7F,       0xFF,       0x7FFF,
                                                     0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

class Mutator
{
public:
    Bytes Damage(ByteView sample)
    {
        Bytes bytes(sample.begin(), sample.end());
        for (std::size_t changes = 1 + Below(kMostChanges); changes > 0 && !bytes.empty(); --changes)
            Change(bytes);
        return bytes;
    }

private:
    enum class Kind
    {
        FlipBit,
        RandomByte,
        ExtremeNumber,
        RemovePiece,
        RepeatPiece,
        CutOff,
    };

    // Most changes keep the length, or a reader would rarely get past its first check.
    static constexpr std::array kKinds = {
        Kind::FlipBit,       Kind::FlipBit,       Kind::RandomByte,  Kind::RandomByte,  Kind::ExtremeNumber,
        Kind::ExtremeNumber, Kind::ExtremeNumber, Kind::RemovePiece, Kind::RepeatPiece, Kind::CutOff};

    std::size_t Below(std::size_t bound) { return m_random() % bound; }

    void Change(Bytes& bytes)
    {
        const std::size_t offset = Below(bytes.size());
        const std::size_t room = bytes.size() - offset;
        const auto start = bytes.begin() + offset;
        const auto end = start + 1 + Below(std::min(room, kLongestPiece));

        switch (kKinds[Below(kKinds.size())])
        {
        case Kind::FlipBit:
            *start ^= 1 << Below(CHAR_BIT);
            break;
        case Kind::RandomByte:
            *start = static_cast<std::uint8_t>(m_random());
            break;
        case Kind::ExtremeNumber: {
            const ByteView number = BytesOf(kExtremes[Below(kExtremes.size())]);
            std::copy_n(number.begin(), std::min(room, 1 + Below(number.size())), start);
            break;
        }
        case Kind::RemovePiece:
            bytes.erase(start, end);
            break;
        case Kind::RepeatPiece: {
            const Bytes piece(start, end);
            bytes.insert(end, piece.begin(), piece.end());
            break;
        }
        case Kind::CutOff:
            bytes.resize(offset);
            break;
        }
    }

    std::mt19937 m_random;
};

} // namespace

GuardedBytes::GuardedBytes(ByteView bytes)
{
    const std::size_t usable = (bytes.size() / kPageSize + 1) * kPageSize;
    m_pages.reset(static_cast<std::uint8_t*>(::VirtualAlloc(nullptr, usable + kPageSize, MEM_RESERVE, PAGE_NOACCESS)));
    if (!m_pages || !::VirtualAlloc(m_pages.get(), usable, MEM_COMMIT, PAGE_READWRITE))
        throw std::bad_alloc();

    m_bytes = MutableByteView(m_pages.get(), usable).last(bytes.size());
    std::ranges::copy(bytes, m_bytes.begin());
}

void GuardedBytes::FreePages::operator()(std::uint8_t* pages) const
{
    ::VirtualFree(pages, 0, MEM_RELEASE);
}

void ForEachMutation(ByteView sample, int rounds, const std::function<void(ByteView)>& read)
{
    Mutator mutator;
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE(testing::Message() << "mutation " << round);
        const GuardedBytes damaged(mutator.Damage(sample));
        EXPECT_NO_THROW(read(damaged.Get()));
    }
}

} // namespace test
