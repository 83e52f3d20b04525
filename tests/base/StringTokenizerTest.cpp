/*
 * Runs StringTokenizer over small texts until AtEnd and compares the tokens. Neighbouring
 * separators give an empty token between them, but a separator at the very end adds none: ",a,,b,"
 * gives "", "a", "" and "b".
 */
#include "base/StringTokenizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::string_literals;

TEST(StringTokenizer, EverySeparatorEndsOneToken)
{
    const struct
    {
        std::string text, separators;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,b;c", ",;", {"a", "b", "c"}},
        {",a,,b,", ",", {"", "a", "", "b"}},
        {"", ",", {}},
        {"x\r\ny", "\n\r", {"x", "", "y"}},
        {"a,b", "", {"a,b"}},
        {"a\0b"s, "\0"s, {"a", "b"}},
    };
    for (const auto& [text, separators, expected] : cases)
    {
        dxs::StringTokenizer tokenizer(text, separators);
        std::vector<std::string> tokens;
        while (!tokenizer.AtEnd())
            tokens.push_back(tokenizer.NextToken());
        EXPECT_EQ(tokens, expected);
        // Asking beyond the end is allowed and gives an empty token.
        EXPECT_EQ(tokenizer.NextToken(), "");
    }
}
