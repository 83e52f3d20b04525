/*
 * Checks the two checksum classes against the published check values for "123456789" and against a
 * plain calculation.
 */
#include "base/formats/Crc.h"

#include "support/ContainerBuilder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace dxs
{
namespace
{

TEST(Crc, GivesTheStandardCheckValues)
{
    Crc16 crc16;
    // Leaves a state behind that Reset has to clear, or the value below would differ.
    crc16.Update(TextBytes("forgotten"));
    crc16.Reset();
    crc16.Update(TextBytes("1234"));
    crc16.Update(TextBytes("56789"));
    EXPECT_EQ(crc16.GetValue(), 0xBB3D);

    Crc32 crc32;
    crc32.Update(TextBytes("123456789"));
    EXPECT_EQ(crc32.GetValue(), 0xCBF43926);
}

TEST(Crc, DoesNotDependOnWhereTheBytesAreSplit)
{
    Bytes bytes(300);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});

    // Both ends are included, so an empty first or second part is tried too.
    for (std::size_t split = 0; split <= bytes.size(); ++split)
    {
        Crc32 crc;
        crc.Update(ByteView(bytes).first(split));
        crc.Update(ByteView(bytes).subspan(split));
        ASSERT_EQ(crc.GetValue(), test::PlainCrc32(bytes)) << split;
    }
}

} // namespace
} // namespace dxs
