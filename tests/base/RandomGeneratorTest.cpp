/*
 * Pins the number sequence, the seeding and the use of steps of RandomGenerator. Draw takes raw
 * numbers from a copy of a generator, and the tests hold bounded numbers, filled bytes or a second
 * draw against them. The clock test sets its time in g_now, which Now hands to the generator.
 */
#include "base/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace dxs
{
namespace
{

// The bound of Next is inclusive, so the largest one leaves the number unreduced.
constexpr std::uint32_t kRaw = 0xFFFFFFFF;

// Advances a copy, so the caller's generator stays where it was.
std::vector<std::uint32_t> Draw(RandomGenerator generator, std::size_t count)
{
    std::vector<std::uint32_t> values(count);
    for (std::uint32_t& value : values)
        value = generator.Next(kRaw);
    return values;
}

TEST(RandomGenerator, FollowsItsSeedAndRecurrence)
{
    const auto values = Draw(RandomGenerator(0x01C8'805C'1234'5678), 200);
    EXPECT_EQ(values[0], 1603703312U);
    EXPECT_EQ(values[1], 2019901519U);
    for (std::size_t n = 33; n < values.size(); ++n)
        ASSERT_EQ(values[n], values[n - 33] + values[n - 13]) << n;
}

TEST(RandomGenerator, SpendsOneStepOnEachNumberAndEachByte)
{
    RandomGenerator generator(1);
    const auto values = Draw(generator, 4);
    EXPECT_EQ(generator.Next(0), 0U);
    EXPECT_EQ(generator.Next(999), values[1] % 1000);
    std::uint8_t bytes[2]{};
    generator.Fill(bytes);
    EXPECT_EQ(bytes[0], values[2] % 256);
    EXPECT_EQ(bytes[1], values[3] % 256);
}

std::uint64_t g_now = 0;

std::uint64_t Now()
{
    return g_now;
}

TEST(RandomGenerator, SeedsItselfFromTheClockAtTheFirstDraw)
{
    const RandomGenerator unseeded(Now);
    g_now = 0x01C8'805C'1234'5678;
    // The copy inside Draw takes the seed, so `unseeded` asks the clock again at the next Draw.
    const auto earlier = Draw(unseeded, 4);
    EXPECT_EQ(earlier, Draw(RandomGenerator(g_now), 4));
    ++g_now;
    EXPECT_NE(Draw(unseeded, 4), earlier);
}

} // namespace
} // namespace dxs
