/*
 * Sets environment variables of growing length and reads them back whole.
 */
#include "framework/SystemPaths.h"

#include <gtest/gtest.h>

TEST(SystemPaths, MakesAsMuchRoomAsWindowsAsksFor)
{
    constexpr const char* kName = "DAXO_TEST_TEXT";
    // With its terminator, the first length just fills MAX_PATH characters; the second is one too
    // long.
    for (const std::size_t length : {MAX_PATH - 1, MAX_PATH, 2000})
    {
        const CString text(length, 'x');
        ASSERT_TRUE(::SetEnvironmentVariableA(kName, text.c_str()));
        EXPECT_EQ(EnvironmentVariable(kName), text);
    }
    ASSERT_TRUE(::SetEnvironmentVariableA(kName, nullptr));
    EXPECT_EQ(EnvironmentVariable(kName), "");
}
