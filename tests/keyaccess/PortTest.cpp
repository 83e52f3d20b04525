#include "keyaccess/Port.h"

#include "keyaccess/SubSystem.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Simulator.h"

namespace
{

using namespace zks::api;
using test::Raises;

class Port : public testing::Test
{
protected:
    void Play(const std::string& scenario)
    {
        simulator.SetScenario(scenario);
        simulator.ClearCalls();
        port.SetName("LPT1");
    }

    test::Simulator simulator;
    zks::Port port;
};

TEST_F(Port, NameAndNumberCompleteEachOther)
{
    const std::string longName(32, 'P');
    Play("port LPT1\nport " + longName + " number=7\nfail QueryPort2 call=1 error=3");
    EXPECT_EQ(port.GetNumber(), zks::Port::kUnknownNumber);
    EXPECT_EQ(port.GetNumber(), 1);

    port.SetNumber(7);
    EXPECT_EQ(port.GetName(), longName);

    port.SetNumber(9);
    EXPECT_EQ(port.GetName(), "(none)");
    simulator.ClearCalls();
    EXPECT_EQ(port.GetName(), "(none)");
    EXPECT_TRUE(simulator.Calls().empty());
}

TEST_F(Port, KeepsItsBoxListUntilItIsRefreshed)
{
    Play("port LPT1\nbox 3-100\nbox 4-100");
    EXPECT_EQ(port.FindBox({.serial = 100, .kind = 4, .reserved = 1}), 1);
    EXPECT_EQ(port.FindBox({.serial = 101, .kind = 4}), std::nullopt);

    simulator.SetScenario("port LPT1");
    port.ListBoxes(false);
    EXPECT_EQ(port.GetBoxCount(), 2);
    port.ListBoxes(true);
    EXPECT_EQ(port.GetBoxCount(), 0);
}

TEST_F(Port, AsksItsOwnSubSystem)
{
    Play("port LPT1\nbox 3-100\nserver atlas\nport LPT1\nbox 3-200 type=2");
    EXPECT_EQ(port.GetBoxId(0).value().serial, 100u);

    zks::SubSystem server;
    server.Open("atlas");
    port.SetSubSystem(&server);
    EXPECT_FALSE(port.IsIdentified());
    port.SetNumber(1);
    EXPECT_EQ(port.GetBoxId(0).value().serial, 200u);
    EXPECT_EQ(port.ReadEntries(0).value().rawType, 2);
}

TEST_F(Port, FetchesUntilTheListFitsAndCountsOnlyTheIdsItHolds)
{
    const struct
    {
        const char* scenario;
        int count;
        std::size_t calls;
    } cases[] = {
        {"copies=80", 80, 1},
        {"copies=81", 81, 2},
        {"copies=100\nlie ListPort2 call=1 result=700", 100, 3},
        {"copies=3\nlie ListPort2 at=4 bytes=FFFF", 3, 1},
        {"copies=3\nlie ListPort2 at=4 bytes=0200", 2, 1},
        {"copies=3\nlie ListPort2 result=31", 2, 1},
        {"copies=3\nlie ListPort2 result=7", 0, 1},
        {"copies=3\nlie ListPort2 result=0", 0, 1},
    };
    for (const auto& [scenario, count, calls] : cases)
    {
        SCOPED_TRACE(scenario);
        Play(std::string("port LPT1\nbox 3-1 ") + scenario);
        EXPECT_EQ(port.GetBoxCount(), count);
        EXPECT_EQ(port.GetBoxId(count - 1).value_or(BoxId{}).serial, static_cast<std::uint32_t>(count));
        EXPECT_EQ(simulator.CallCount(Ordinal::ListPort2), calls);

        EXPECT_FALSE(port.GetBoxId(count) || port.GetBoxId(-1) || port.ReadEntries(count) || port.ReadHeader(-1));
        EXPECT_EQ(simulator.CallCount(Ordinal::ListBox2), 0u);
    }
}

TEST_F(Port, AFailedListingRaisesAndIsTriedAgain)
{
    Play("port LPT1\nbox 3-1 copies=100\nfail ListPort2 call=2 error=32");
    EXPECT_THAT([&] { port.ListBoxes(false); }, Raises(IDS_ERR_PORT_BUSY));
    EXPECT_EQ(port.GetBoxCount(), 100);

    Play("port LPT1\nlie ListPort2 result=0xFFFFFFFF");
    EXPECT_THAT([&] { port.ListBoxes(false); }, Raises(IDS_ERR_BOX_COMMUNICATION, "0"));
}

TEST_F(Port, DescribesItsHardware)
{
    const struct
    {
        const char* options;
        const char* address;
        const char* bus;
    } cases[] = {
        {"", "", ""},
        {"address=0x378 bus=1", "0x0378", "ISA[0]"},
        {"address=0x1E800 bus=5 busnumber=2", "0x1E800", "PCI[2]"},
        {"bus=6 busnumber=3", "", "#6[3]"},
        {"address=0x378 bus=1\nlie QueryPort2 result=15", "", ""},
    };
    for (const auto& [options, address, bus] : cases)
    {
        Play(std::string("port LPT1 ") + options);
        const zks::PortHardware hardware = port.LoadHardwareInfo();
        EXPECT_EQ(hardware.addressText, address) << options;
        EXPECT_EQ(hardware.busText, bus) << options;
    }

    simulator.SetScenario("port LPT1 bus=4");
    EXPECT_EQ(port.LoadHardwareInfo().busText, "TurbC[0]") << "A failure is not kept.";
}

TEST_F(Port, DescribesItsModes)
{
    const std::pair<std::string, const char*> cases[] = {
        {"\"\"", "-  C1-  C2-  C3-  C4"},
        {"A1,xy|B2", "+xyA1+  B2-  C3-  C4"},
        {"|Bus,long||D4|E5", "-  C1+loBu-  C3+  D4"},
        {"A|B2,|C3,z", "+  A +  B2+z C3-  C4"},
        {std::string(39, 'A') + ',', "+  AA-  C2-  C3-  C4"},
    };
    for (const auto& [modes, text] : cases)
    {
        Play("port LPT1 modes=" + modes);
        EXPECT_EQ(port.GetModeText(), text);
    }

    Play("port COM1");
    EXPECT_THAT([&] { port.GetModeText(); }, Raises(IDS_ERR_PORT_NOT_AVAILABLE));
}

} // namespace
