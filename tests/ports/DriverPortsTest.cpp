#include "install/ports/DriverPorts.h"

#include "install/ports/DriverTiming.h"
#include "panel/ThisSettings.h"
#include "resources/ErrorIds.h"
#include "support/Mutation.h"
#include "support/RegistryValues.h"
#include "support/UfxErrors.h"

namespace
{

using Values = std::map<std::string, std::string>;

class DriverPortValues : public testing::Test
{
protected:
    /// What is stored after the stored values have been read and written again.
    Values Rewritten(bool isNT = true)
    {
        PortSystem system(isNT, [](const CString&) { return BusLocation{0x378, 5, 2}; });
        DriverPorts ports({}, {}, system);
        ports.Read(settings);
        ports.Write(settings);
        return key.Dump();
    }

    ThisSettings store;
    const SettingsSection settings = store.Select(zks::setting::kAcquireWait);
    const test::Key key = test::MachineKey("Driver\\CurrentVersion");
};

TEST_F(DriverPortValues, AreReadGenerouslyAndWrittenInOneStableForm)
{
    const struct
    {
        const char* name;
        const char* stored;
        const char* written;
    } cases[] = {
        {"ZkLpt", "", "*,*,*,*"},
        {"ZkLpt", "*,378/D, 1[0]:278/S/B ,3BC/X", "*,1[0]:378/D,1[0]:278/S/B,1[0]:3BC"},
        {"ZkLpt", "0, 0/s, * /u, 0x378[2", "*,*/S,*/U,1[2]:378"},
        {"ZkLpt", "A[10]:300,*/b/u,*/B/U/B,378/", "A[10]:300,*,*/B,1[0]:378"},
        {"ZkLpt", "5[FF]:378,*/what/d,*,*,*/D", "5[0]:378,*/D,*,*"},
        {"ZkCom", "2f8/t/r/b,*/C/S/D,*/B/C,100000000", "1[0]:2F8/B/R/T,*/D/S/C,*,*"},
        {"ZkPcCard", "", "3F"},
        {"ZkPcCard", "5, intel, 3E0, 0", "5"},
        {"ZkUsb", "x", "0"},
        {"ZkUsb", "1F", "1"},
    };
    for (const auto& [name, stored, written] : cases)
    {
        key.Set("ZkPort", "Lpt,Com,PcCard,Usb").Set(name, stored);
        const Values first = Rewritten();
        EXPECT_EQ(first.at(name), written) << stored;
        EXPECT_EQ(Rewritten(), first) << stored;
    }
}

TEST_F(DriverPortValues, StayNumbersWhereTheyWereNumbersExceptForSpecifications)
{
    key.Set("ZkLpt", 378).Set("ZkPcCard", 0x15).Set("ZkUsb", 1);
    Rewritten();
    EXPECT_EQ(key.Text("ZkLpt"), "1[0]:378,*,*,*");
    EXPECT_EQ(key.Number("ZkPcCard"), 0x15U);
    EXPECT_EQ(key.Number("ZkUsb"), 1U);

    key.Set("AcquireWait", 1200).Set("DelayFactor", 9);
    WriteTimeDelay(settings, ReadTimeDelay(settings));
    WriteDelayFactor(settings, ReadDelayFactor(settings));
    EXPECT_EQ(key.Number("AcquireWait"), 1200U);
    EXPECT_EQ(key.Number("DelayFactor"), 9U);
}

TEST_F(DriverPortValues, NameNoBusOutsideTheNtFamily)
{
    key.Set("ZkLpt", "5[1]:378/S");
    EXPECT_EQ(Rewritten(false).at("ZkLpt"), "378/S,*,*,*");
}

TEST_F(DriverPortValues, ListTheClassesInUseUnlessAllAre)
{
    key.Set("ZkPort", "usb LPT");
    EXPECT_EQ(Rewritten(), (Values{{"ZkLpt", "*,*,*,*"},
                                   {"ZkCom", "*/D,*/D,*/D,*/D"},
                                   {"ZkPcCard", "0"},
                                   {"ZkUsb", "1"},
                                   {"ZkPort", "Lpt,Usb"}}));

    key.Set("ZkCom", "*").Set("ZkPcCard", "20").Set("ZkPort", "lptcompccardusb");
    EXPECT_FALSE(Rewritten().contains("ZkPort"));

    key.Set("ZkPort", "");
    EXPECT_THAT(Rewritten(), testing::IsSupersetOf(Values{{"ZkPort", ""}, {"ZkUsb", "0"}}));
}

TEST_F(DriverPortValues, SurviveAnyDamage)
{
    test::ForEachMutation(TextBytes("*/D,0x378/s/B, A[10]:278/U/xyz ,3BC[1/R/T/C"), 400, [&](ByteView damaged) {
        const std::string text(TerminatedText(damaged));
        key.Set("ZkLpt", text).Set("ZkCom", text).Set("ZkPcCard", text).Set("ZkUsb", text);
        // A bus type of FF stands for none, and takes a second round to become the ISA bus.
        Rewritten();
        const Values settled = Rewritten();
        EXPECT_EQ(Rewritten(), settled);
    });
}

TEST_F(DriverPortValues, HoldATimeDelayOfAnHourAtMost)
{
    const auto read = [&](const char* stored) {
        key.Set("AcquireWait", stored);
        return [&] { return ReadTimeDelay(settings); };
    };
    EXPECT_EQ(read(" 0x10 ")(), 16U);
    EXPECT_THAT(read("3600001"), test::RaisesUfx(IDS_ERR_OUT_OF_RANGE));
    EXPECT_THAT(read("soon"), test::RaisesUfx(IDS_ERR_NUMBER_EXPECTED));
    EXPECT_THAT(read("5 s"), test::RaisesUfx(IDS_ERR_END_OF_LINE_EXPECTED));

    WriteTimeDelay(settings, 0);
    WriteTimeDelay(settings, std::nullopt);
    EXPECT_EQ(ReadTimeDelay(settings), kDefaultTimeDelay);
}

TEST(BusPort, GetsAUsableLocationWhenItLeavesTheSystemDefault)
{
    PortSystem system(true, [](const CString& name) -> std::optional<BusLocation> {
        return name == "LPT1" ? std::optional(BusLocation{0x378, 5, 2}) : std::nullopt;
    });
    const auto locate = [&](unsigned number) {
        CZkSetupLptPort port(number, {}, system);
        port.ResolveSystemDefault();
        port.SetCheck(PortControl::SystemDefault, false);
        return port.FormatSpec();
    };

    EXPECT_EQ(locate(1), "1[0]:0");
    EXPECT_EQ(locate(0), "5[2]:378");
    EXPECT_EQ(locate(1), "5[2]:0");
}

TEST(BusPort, HidesItsBusOutsideTheNtFamily)
{
    PortSystem system(false, {});
    const CZkSetupComPort port(0, {}, system);
    EXPECT_EQ(port.GetControlState(PortControl::BusType), ControlState::Hidden);
    EXPECT_EQ(port.GetControlState(PortControl::Address), ControlState::Disabled);
}

} // namespace
