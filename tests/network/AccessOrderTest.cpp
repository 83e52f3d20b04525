#include "network/AccessOrder.h"

#include <gmock/gmock.h>

namespace
{

TEST(AccessOrder, ListsTheNamedPathsFirstAndTheOthersAsUnused)
{
    using enum AccessPath;
    const struct
    {
        const char* stored;
        AccessOrder order;
        const char* written;
    } cases[] = {
        {"", {{Kernel, false}, {ZkLan, false}, {ZkNet, false}}, ""},
        {" zknet,KERNEL,Foo,,zknet", {{ZkNet, true}, {Kernel, true}, {ZkLan, false}}, "ZkNet,Kernel"},
        {"Kernel ,ZkLAN,  ,\tZkNet", {{ZkLan, true}, {Kernel, false}, {ZkNet, false}}, "ZkLAN"},
    };
    for (const auto& [stored, order, written] : cases)
    {
        EXPECT_EQ(ParseAccessOrder(stored), order) << stored;
        EXPECT_EQ(FormatAccessOrder(order), written);
    }
}

} // namespace
