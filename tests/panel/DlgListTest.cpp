#include "panel/DlgList.h"

#include <gtest/gtest.h>

namespace
{

CString Formatted(const CString& bus, const CString& address)
{
    zks::PortHardware hardware;
    hardware.busText = bus;
    hardware.addressText = address;
    return FormatPortAddress(hardware);
}

TEST(DlgList, FormatsAPortsAddress)
{
    EXPECT_EQ(Formatted("ISA[0]", ""), "");
    EXPECT_EQ(Formatted("ISA[0]", "0x0378"), "ISA[0]:0x0378 ");
    EXPECT_EQ(Formatted("", CString(21, 'a')), CString(21, 'a') + " ");
    EXPECT_EQ(Formatted("", CString(22, 'a')), CString(20, 'a') + "* ");
}

} // namespace
