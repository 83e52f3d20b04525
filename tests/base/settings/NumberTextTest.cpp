#include "base/settings/NumberText.h"

#include <gtest/gtest.h>

namespace
{

TEST(SettingsNumberText, ConvertsOver64BitsAndStopsAtTheLimits)
{
    const struct
    {
        const char* text;
        std::int64_t asSigned;
        std::uint64_t asUnsigned;
    } cases[] = {
        {"", 0, 0},
        {"x1", 0, 0},
        {"0x10", 0, 0},
        {" \t+012ab", 12, 12},
        {"4294967296", 4294967296, 4294967296},
        {"18446744073709551614", INT64_MAX, UINT64_MAX - 1},
        {"99999999999999999999", INT64_MAX, UINT64_MAX},
        {"-1", -1, UINT64_MAX},
        {"-99999999999999999999", INT64_MIN, 0xFFFF'FFFF'8000'0000},
    };
    for (const auto& [text, asSigned, asUnsigned] : cases)
    {
        EXPECT_EQ(dxs::TextToInt(text), asSigned) << text;
        EXPECT_EQ(dxs::TextToUInt(text), asUnsigned) << text;
    }
}

} // namespace
