/*
 * Checks the narrowing of 16-bit text to its low bytes.
 */
#include "base/WideText.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(WideText, KeepsTheLowBytesUpToAZeroOrTheLastUnit)
{
    // The last unit counts as the end even if it is not zero, so "A\0B\0" gives "A".
    const std::pair<std::string_view, const char*> cases[] = {
        {"A\0B\0\0\0C\0\0\0"sv, "AB"}, {"A\0B\0"sv, "A"}, {"A\0B\0C"sv, "A"},
        {"A\1\0\1B\0\0\0"sv, "A"},     {"A"sv, ""},       {""sv, ""},
    };
    for (const auto& [area, expected] : cases)
        EXPECT_EQ(dxs::WideTextToNarrow(TextBytes(area)), expected);
}
