#include "base/RandomGenerator.h"
#include "base/formats/LzExpand.h"
#include "base/formats/LzPack.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Mutation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dxs
{
namespace
{

/// The bytes of a stream given bit by bit, in the order of writing. Blanks are for the reader.
Bytes Stream(std::string bits)
{
    std::erase(bits, ' ');
    Bytes bytes((bits.size() + 7) / 8);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bytes[i / 8] |= static_cast<std::uint8_t>((bits[i] - '0') << i % 8);
    return bytes;
}

/// Replaces `data` by the part of it that fits into one block, and returns that block.
Bytes PackBlock(LzPackBufVar& packer, Bytes& data)
{
    Bytes packed(data.size());
    const auto block = packer.PackBuffer(packed, data);
    packed.resize(block.packedSize == LzPackBufVar::kNotSmaller ? 0 : block.packedSize);
    data.resize(block.length);
    return packed;
}

Bytes Expanded(LzExpandBufVar& expander, const Bytes& packed, std::size_t length)
{
    Bytes output(length, 0xFF);
    output.resize(expander.ExpandBuffer(output, packed));
    return output;
}

Bytes RepetitiveData(std::size_t length)
{
    RandomGenerator random(1);
    Bytes data;
    while (data.size() < length)
        data.insert(data.end(), 1 + random.Next(40), random.Next(3) == 0 ? 0xFF : 0);
    data.resize(length);
    return data;
}

TEST(Lz, KeepsTheStreamFormat)
{
    const Bytes pairs = {0x1B, 0xE4, 0x1B, 0xE4, 0x1B, 0xE4, 0x1B, 0xE4, 0x1B, 0xE4};
    const struct
    {
        unsigned literalBits;
        unsigned dictBits;
        Bytes data;
        Bytes stream;
        std::size_t length;
    } cases[] = {
        // a, aa, aaa, aaaa, aaaaa, aaaaaa: each string is used as it is defined, and the index grows to three bits.
        {8, 11, Bytes(21, 'a'), Stream("0 10000110  1 0  1 1  1 01  1 11  1 001"), 21},
        // The low half of a byte comes first: 1, 2, 12, 121, 21, 212.
        {4, 11, Bytes(6, 0x21), Stream("0 1000  0 0100  1 0  1 01  1 10  1 001"), 6},
        // 3 2 1 0 0 1 2 3 over and over: eight literals, then pairs, until the twelve entries are taken. The pending
        // string is put out, and the block ends within the fifth byte.
        {2, 3, pairs, Stream("0 11  0 01  0 10  0 00  0 00  0 10  0 01  0 11  1 000  1 0100  1 0010  1 0110  1 0001"),
         4},
    };
    for (auto c : cases)
    {
        LzPackBufVar packer(c.literalBits, c.dictBits, 4);
        LzExpandBufVar expander(c.literalBits, c.dictBits);
        Bytes block = c.data;
        EXPECT_EQ(PackBlock(packer, block), c.stream);
        EXPECT_EQ(block.size(), c.length);
        c.data.resize(c.length);
        EXPECT_EQ(Expanded(expander, c.stream, c.length), c.data);
    }
}

TEST(Lz, RestoresEachBlockWhateverTheSizes)
{
    const Bytes original = RepetitiveData(20'000);
    for (unsigned literalBits = 1; literalBits <= 8; ++literalBits)
    {
        for (const unsigned dictBits : {8U, 14U})
        {
            SCOPED_TRACE(testing::Message() << literalBits << " and " << dictBits << " bits");
            LzPackBufVar packer(literalBits, dictBits, 8);
            LzExpandBufVar expander(literalBits, dictBits);
            Bytes data = original;
            const Bytes packed = PackBlock(packer, data);
            EXPECT_EQ(data.size() == original.size(), dictBits == 14) << "only the small dictionary fills up";
            EXPECT_EQ(Expanded(expander, packed, data.size()), data);

            Bytes again = original;
            EXPECT_EQ(PackBlock(packer, again), packed) << "a used packer starts afresh";
            EXPECT_EQ(Expanded(expander, packed, data.size()), data) << "a used expander starts afresh";
            LzPackBufVar searchingPacker(literalBits, dictBits, 1);
            Bytes searched = original;
            EXPECT_EQ(PackBlock(searchingPacker, searched), packed) << "the chain length changes only the speed";
        }
    }
}

TEST(Lz, SaysWhenPackingDoesNotPay)
{
    for (const Bytes& data : {Bytes{}, Bytes{1, 1}, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}})
    {
        Bytes packed(data.size());
        const auto block = LzPackBufVar(8, 11, 4).PackBuffer(packed, data);
        EXPECT_EQ(block.packedSize, 0xFFFFFFFFU);
        EXPECT_EQ(block.length, data.size());
    }
}

TEST(Lz, StopsAtTheEndOfEitherBuffer)
{
    LzExpandBufVar expander(8, 11);
    EXPECT_EQ(Expanded(expander, Stream("0 10000110  1 0  1 1"), 4), Bytes(4, 'a'));
    EXPECT_EQ(Expanded(expander, Stream("0 10000110  0 100001"), 4), Bytes(1, 'a'));
    EXPECT_EQ(Expanded(expander, {}, 4), Bytes{});
}

TEST(Lz, RefusesCodesThatNoPackerWrites)
{
    const struct
    {
        unsigned literalBits;
        unsigned dictBits;
        const char* bits;
        const char* detail;
    } cases[] = {
        {8, 11, "1 0", ": code 256/256"},
        {8, 11, "0 10000110  1 1", ": code 257/256"},
        // Three literals fill this dictionary, so that there is no next entry to refer to.
        {1, 1, "0 0  0 1  0 0  1 01  1 01", ": code 4/4"},
    };
    for (const auto& c : cases)
    {
        LzExpandBufVar expander(c.literalBits, c.dictBits);
        const auto error = test::Raised([&] { Expanded(expander, Stream(c.bits), 100); });
        ASSERT_TRUE(error) << c.bits;
        EXPECT_EQ(error->GetCode(), IDS_ERR_FILE_CORRUPT);
        EXPECT_EQ(error->GetParameter(0), c.detail);
    }
}

TEST(Lz, ExpandsOrRefusesADamagedStreamWithinItsBuffers)
{
    // The small dictionaries fill up, and three bits do not divide the output.
    for (const auto& [literalBits, dictBits] : {std::pair(8U, 11U), std::pair(3U, 5U), std::pair(1U, 4U)})
    {
        LzPackBufVar packer(literalBits, dictBits, 4);
        LzExpandBufVar expander(literalBits, dictBits);
        Bytes data = RepetitiveData(1000);
        const Bytes packed = PackBlock(packer, data);
        ASSERT_FALSE(packed.empty());

        const test::GuardedBytes output(data);
        test::ForEachMutation(packed, 1000, [&](ByteView stream) {
            const auto expand = [&] { EXPECT_LE(expander.ExpandBuffer(output.Get(), stream), data.size()); };
            EXPECT_THAT(test::ErrorOf(expand), testing::AnyOf(0, IDS_ERR_FILE_CORRUPT));
        });
        EXPECT_EQ(Expanded(expander, packed, data.size()), data) << "a failure leaves nothing behind";
    }
}

TEST(Lz, RefusesUnusableSizes)
{
    EXPECT_THROW(LzExpandBufVar(0, 11), std::invalid_argument);
    EXPECT_THROW(LzExpandBufVar(9, 11), std::invalid_argument);
    EXPECT_THROW(LzPackBufVar(8, 7, 4), std::invalid_argument);

    // Two entries fill up before a block covers a whole byte, so that packing the rest would never end.
    EXPECT_THROW(LzPackBufVar(1, 1, 4), std::invalid_argument);
    LzPackBufVar smallest(1, 2, 4);
    for (Bytes data : {Bytes(100, 0), RepetitiveData(100), Bytes{0x5A, 0xC3, 0x0F, 0x96, 0x33}})
    {
        PackBlock(smallest, data);
        EXPECT_GT(data.size(), 0U);
    }
}

} // namespace
} // namespace dxs
