#include "base/RandomGenerator.h"
#include "base/formats/LzExpand.h"
#include "base/formats/LzPack.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dxs
{
namespace
{

using Buffer = std::vector<std::uint8_t>;

/// The bytes of a stream given bit by bit, in the order of writing. Blanks are for the reader.
Buffer Stream(std::string bits)
{
    std::erase(bits, ' ');
    Buffer bytes((bits.size() + 7) / 8);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bytes[i / 8] |= static_cast<std::uint8_t>((bits[i] - '0') << i % 8);
    return bytes;
}

/// Replaces `data` by the part of it that fits into one block, and returns that block.
Buffer PackBlock(LzPackBufVar& packer, Buffer& data)
{
    Buffer packed(data.size());
    const auto block = packer.PackBuffer(packed, data);
    packed.resize(block.packedSize == LzPackBufVar::kNotSmaller ? 0 : block.packedSize);
    data.resize(block.length);
    return packed;
}

Buffer Expanded(LzExpandBufVar& expander, const Buffer& packed, std::size_t length)
{
    Buffer output(length, 0xFF);
    output.resize(expander.ExpandBuffer(output, packed));
    return output;
}

Buffer RepetitiveData(std::size_t length)
{
    RandomGenerator random(1);
    Buffer data;
    while (data.size() < length)
        data.insert(data.end(), 1 + random.Next(40), random.Next(3) == 0 ? 0xFF : 0);
    data.resize(length);
    return data;
}

TEST(Lz, KeepsTheStreamFormat)
{
    const struct
    {
        unsigned literalBits;
        Buffer data;
        Buffer stream;
    } cases[] = {
        // a, aa, aaa, aaaa, aaaaa, aaaaaa: each string is used as it is defined, and the index grows to three bits.
        {8, Buffer(21, 'a'), Stream("0 10000110  1 0  1 1  1 01  1 11  1 001")},
        // The low half of a byte comes first: 1, 2, 12, 121, 21, 212.
        {4, Buffer(6, 0x21), Stream("0 1000  0 0100  1 0  1 01  1 10  1 001")},
    };
    for (auto c : cases)
    {
        LzPackBufVar packer(c.literalBits, 11, 4);
        LzExpandBufVar expander(c.literalBits, 11);
        EXPECT_EQ(Expanded(expander, c.stream, c.data.size()), c.data);
        EXPECT_EQ(PackBlock(packer, c.data), c.stream);
    }
}

TEST(Lz, RestoresEachBlockWhateverTheSizes)
{
    const Buffer original = RepetitiveData(20'000);
    for (unsigned literalBits = 1; literalBits <= 8; ++literalBits)
    {
        for (const unsigned dictBits : {8U, 14U})
        {
            SCOPED_TRACE(testing::Message() << literalBits << " and " << dictBits << " bits");
            LzPackBufVar packer(literalBits, dictBits, 8);
            LzExpandBufVar expander(literalBits, dictBits);
            Buffer data = original;
            const Buffer packed = PackBlock(packer, data);
            EXPECT_EQ(data.size() == original.size(), dictBits == 14) << "only the small dictionary fills up";
            EXPECT_EQ(Expanded(expander, packed, data.size()), data);

            Buffer again = original;
            EXPECT_EQ(PackBlock(packer, again), packed) << "a used packer starts afresh";
            EXPECT_EQ(Expanded(expander, packed, data.size()), data) << "a used expander starts afresh";
            LzPackBufVar searchingPacker(literalBits, dictBits, 1);
            Buffer searched = original;
            EXPECT_EQ(PackBlock(searchingPacker, searched), packed) << "the chain length changes only the speed";
        }
    }
}

TEST(Lz, SaysWhenPackingDoesNotPay)
{
    for (const Buffer& data : {Buffer{}, Buffer{1, 1}, Buffer{1, 2, 3, 4, 5, 6, 7, 8, 9}})
    {
        Buffer packed(data.size());
        const auto block = LzPackBufVar(8, 11, 4).PackBuffer(packed, data);
        EXPECT_EQ(block.packedSize, 0xFFFFFFFFU);
        EXPECT_EQ(block.length, data.size());
    }
}

TEST(Lz, StopsAtTheEndOfEitherBuffer)
{
    LzExpandBufVar expander(8, 11);
    EXPECT_EQ(Expanded(expander, Stream("0 10000110  1 0  1 1"), 4), Buffer(4, 'a'));
    EXPECT_EQ(Expanded(expander, Stream("0 10000110  0 100001"), 4), Buffer(1, 'a'));
    EXPECT_EQ(Expanded(expander, {}, 4), Buffer{});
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

TEST(Lz, RefusesUnusableSizes)
{
    EXPECT_THROW(LzExpandBufVar(0, 11), std::invalid_argument);
    EXPECT_THROW(LzExpandBufVar(9, 11), std::invalid_argument);
    EXPECT_THROW(LzPackBufVar(8, 7, 4), std::invalid_argument);
}

} // namespace
} // namespace dxs
