#include "diagnosis/UserTokenInfo.h"

#include <gtest/gtest.h>

namespace
{

// The report shows the thread's last error after each query that gave nothing.
TEST(UserTokenInfo, GivesTheErrorOfATokenThatDoesNotOpenToEveryQueryAndOpensItOnce)
{
    int opens = 0;
    CUserTokenInfo token([&] {
        ++opens;
        ::SetLastError(ERROR_ACCESS_DENIED);
        return UniqueKernelHandle();
    });

    const struct
    {
        const char* query;
        std::function<bool()> answers;
    } cases[] = {
        {"GetUserDomain", [&] { return token.GetUserDomain().has_value(); }},
        {"ListGroups", [&] { return token.ListGroups().has_value(); }},
        {"ListPrivileges", [&] { return token.ListPrivileges().has_value(); }},
        {"HasPrivilege", [&] { return token.HasPrivilege(SE_LOAD_DRIVER_NAME); }},
        {"GetUserDomain again", [&] { return token.GetUserDomain().has_value(); }},
    };
    for (const auto& [query, answers] : cases)
    {
        ::SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(answers()) << query;
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << query;
    }
    EXPECT_EQ(opens, 1);
}

} // namespace
