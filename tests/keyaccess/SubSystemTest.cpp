#include "keyaccess/SubSystem.h"

#include "base/language/LanguageModule.h"
#include "keyaccess/ApiInfo.h"
#include "keyaccess/Exception.h"
#include "keyaccess/ExtendedSubSystem.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Simulator.h"

namespace
{

using namespace zks::api;
using test::Raises;

class SubSystem : public testing::Test
{
protected:
    void ExpectClosed()
    {
        EXPECT_FALSE(system.IsOpen());
        EXPECT_EQ(system.GetHandle(), kNoHandle);
        EXPECT_EQ(system.GetServerName(), "");
        EXPECT_EQ(simulator.OpenHandles(), 0);
    }

    static inline const std::string kServers = "server atlas address=192.0.2.1 version=5.20\nport USB\nserver borea\n";

    test::Simulator simulator{kServers};
    zks::SubSystem system;
};

TEST_F(SubSystem, HoldsOneServerAtATimeAndGivesItBack)
{
    const test::App app;
    {
        zks::SubSystem server;
        EXPECT_TRUE(simulator.Calls().empty());

        server.Open("192.0.2.1");
        EXPECT_EQ(simulator.Calls(Ordinal::Access2).at(0).Detail(), "ruriru64@192.0.2.1");
        EXPECT_EQ(server.GetServerName(), "atlas");
        EXPECT_EQ(server.GetServerAddress(), "192.0.2.1");
        EXPECT_EQ(server.GetVersion(), MakeVersion(5, 20));
        EXPECT_EQ(server.GetPortName(0), "USB");

        server.Open(server.GetServerName());
        EXPECT_EQ(server.GetServerName(), "atlas");

        server.Open("");
        EXPECT_EQ(server.GetHandle(), kLocalHandle);
        EXPECT_EQ(server.GetServerAddress(), "");
        EXPECT_EQ(server.GetPortCount(), 0);
        EXPECT_EQ(simulator.OpenHandles(), 0);

        server.Open("borea");
        EXPECT_EQ(server.GetServerAddress(), "");
        EXPECT_EQ(simulator.OpenHandles(), 1);
    }
    EXPECT_EQ(simulator.OpenHandles(), 0);
}

TEST_F(SubSystem, OpensAListedServerByAddressElseByNameButNeverTheLocalDriver)
{
    zks::ApiInfo info;
    system.OpenServer(info, 0);
    system.OpenServer(info, 1);
    const auto calls = simulator.Calls(Ordinal::Access2);
    EXPECT_TRUE(calls.at(0).Detail().ends_with("@192.0.2.1"));
    EXPECT_TRUE(calls.at(1).Detail().ends_with("@borea"));

    EXPECT_THAT([&] { system.OpenServer(info, 2); }, Raises(IDS_ERR_SERVER_NOT_FOUND, "2"));
    EXPECT_THAT([&] { system.OpenServer(info, UINT32_MAX); }, Raises(IDS_ERR_SERVER_NOT_FOUND, "4294967295"));
    ExpectClosed();
}

TEST_F(SubSystem, AFailedOpeningLeavesItClosed)
{
    const struct
    {
        const char* fault;
        dxs::ErrorCode id;
        const char* parameter;
        std::uint32_t apiError;
    } cases[] = {
        {"fail Access2 error=105", IDS_ERR_SERVER_NOT_FOUND, "atlas", 105},
        {"fail Access2 error=9", IDS_ERR_NO_NETWORK, "atlas", 9},
        {"fail Access2 error=11", IDS_ERR_NO_NETWORK, "atlas", 11},
        {"fail Access2 error=96", IDS_ERR_NO_NETWORK, "atlas", 96},
        {"fail QuerySystem2 sub=0 error=11", IDS_ERR_BOX_COMMUNICATION, "11", 11},
        {"fail QuerySystem2 sub=32 error=99", IDS_ERR_NETWORK_NOT_READY, "", 99},
        {"lie QuerySystem2 result=0xFFFFFFFF", IDS_ERR_BOX_COMMUNICATION, "0", 0},
        {"lie QuerySystem2 call=1 result=300\nlie QuerySystem2 call=2 result=301", IDS_ERR_BOX_COMMUNICATION, "0", 0},
    };
    for (const auto& [fault, id, parameter, apiError] : cases)
    {
        SCOPED_TRACE(fault);
        simulator.SetScenario(kServers);
        system.Open("borea");
        simulator.SetScenario(kServers + fault);

        const auto error = test::Raised<zks::Exception>([&] { system.Open("atlas"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->GetCode(), id);
        EXPECT_EQ(error->GetParameter(0), parameter);
        EXPECT_EQ(error->GetApiError(), Error{apiError});
        ExpectClosed();
    }
}

TEST_F(SubSystem, AFailedOpeningReportsItsFirstErrorWhenTheReleaseFailsToo)
{
    simulator.SetScenario(kServers + "fail QuerySystem2 error=99\nlie Release2 result=0");
    EXPECT_THAT([&] { system.Open("atlas"); }, Raises(IDS_ERR_NETWORK_NOT_READY));
    ExpectClosed();
}

TEST_F(SubSystem, KeepsTheServerWhoseReleaseIsRefused)
{
    system.Open("borea");
    simulator.SetScenario(kServers + "fail Release2 error=99");
    EXPECT_THAT([&] { system.Open("atlas"); }, Raises(IDS_ERR_NETWORK_NOT_READY));
    EXPECT_EQ(simulator.CallCount(Ordinal::Release2), 1u);
    EXPECT_EQ(simulator.CallCount(Ordinal::Access2), 1u);
    EXPECT_TRUE(system.IsOpen());
    EXPECT_EQ(system.GetServerName(), "borea");
    EXPECT_EQ(simulator.OpenHandles(), 1);

    simulator.SetScenario(kServers);
    system.Open("atlas");
    EXPECT_EQ(system.GetServerName(), "atlas");
    EXPECT_EQ(simulator.OpenHandles(), 1);
}

TEST_F(SubSystem, AServerMayRefuseToTellItsAddress)
{
    for (const int error : {0, 4, 11})
    {
        simulator.SetScenario(kServers + Printf("fail QuerySystem2 sub=32 error=%d", error));
        system.Open("atlas");
        EXPECT_EQ(system.GetServerName(), "atlas") << error;
        EXPECT_EQ(system.GetServerAddress(), "") << error;
    }
}

TEST_F(SubSystem, ItsOwnPortsAndBoxesGoBeforeTheServerIsReleased)
{
    struct Witness : zks::Box
    {
        ~Witness() override { EXPECT_TRUE(GetPort()->GetSubSystem()->IsOpen()); }
    };
    {
        zks::ExtendedSubSystem server;
        server.Open("atlas");
        zks::ExtendedPort& port = *server.GetOwnedPorts().emplace_back(std::make_unique<zks::ExtendedPort>());
        port.SetSubSystem(&server);
        port.GetOwnedBoxes().emplace_back(std::make_unique<Witness>())->Attach(port, 0);
    }
    EXPECT_EQ(simulator.OpenHandles(), 0);
}

TEST_F(SubSystem, ARefusedReleaseCanBeRepeatedAndADoneOneIsNot)
{
    simulator.SetScenario(kServers + "fail Release2 call=1 error=99");
    system.Open("atlas");
    EXPECT_THAT([&] { system.Release(); }, Raises(IDS_ERR_NETWORK_NOT_READY));
    system.Release();
    system.Release();
    EXPECT_EQ(simulator.CallCount(Ordinal::Release2), 2u);
    EXPECT_EQ(simulator.OpenHandles(), 0);
}

TEST_F(SubSystem, ReadsServerTextsOfAnyLengthWithinTheirBounds)
{
    const std::string name(300, 'n');
    const std::string address(400, '1');
    const std::string server = "server " + name + " address=" + address + "\n";
    simulator.SetScenario(server);
    system.Open(name);
    EXPECT_EQ(system.GetServerName(), name);
    EXPECT_EQ(system.GetServerAddress(), address);

    simulator.SetScenario(server + "lie QuerySystem2 result=100");
    system.QuerySystem();
    EXPECT_EQ(system.GetServerName(), name.substr(0, 256));
    EXPECT_EQ(system.GetServerAddress(), address.substr(0, 288));

    simulator.SetScenario(server + "lie QuerySystem2 sub=0 at=8 bytes=0000000000000000");
    system.QuerySystem();
    EXPECT_EQ(system.GetServerName(), "");
}

TEST_F(SubSystem, SplitsThePortList)
{
    const struct
    {
        const char* scenario;
        std::vector<dxs::StringBase> names;
    } cases[] = {
        {"local ports=LPT1|COM1|USB", {"LPT1", "COM1", "USB"}},
        {"local ports=LPT1||USB", {"LPT1", "", "USB"}},
        {"local ports=LPT1|", {"LPT1"}},
        {"local ports=LPT1\nlie EnumPorts2 call=2 result=0", {}},
        {"local ports=LPT1\nlie EnumPorts2 call=2 result=9000 at=4 bytes=58", {"LPT1X"}},
    };
    for (const auto& [scenario, names] : cases)
    {
        simulator.SetScenario(scenario);
        system.Open("");
        EXPECT_EQ(system.EnumPorts(), names) << scenario;
        EXPECT_EQ(system.GetPortName(-1), "");
        EXPECT_EQ(system.GetPortName(system.GetPortCount()), "");
    }
}

TEST_F(SubSystem, KeepsWhatItHasReadUntilTheDriverReloadsItsSettings)
{
    simulator.SetScenario("local version=0.0");
    EXPECT_THAT([&] { system.GetVersion(); }, Raises(IDS_ERR_NO_DRIVER));

    simulator.SetScenario("local version=2.41 status=2\nport LPT1");
    EXPECT_TRUE(HasAny(system.GetStatus(), zks::SubSystemStatus::KernelDriver));
    EXPECT_EQ(system.GetPortCount(), 1);
    simulator.ClearCalls();
    EXPECT_THAT([&] { system.GetVersion(); }, Raises(IDS_ERR_NO_DRIVER));
    system.GetStatus();
    system.EnumPorts();
    EXPECT_TRUE(simulator.Calls().empty());

    simulator.SetScenario("local version=2.41 status=1\nport LPT1\nport USB");
    system.ControlSystem(kControlReloadSettings);
    EXPECT_EQ(system.GetVersion(), MakeVersion(2, 41));
    EXPECT_FALSE(HasAny(system.GetStatus(), zks::SubSystemStatus::KernelDriver));
    EXPECT_EQ(system.GetPortCount(), 2);
}

TEST_F(SubSystem, RaisesWhatTheDriverRefuses)
{
    simulator.SetScenario("local version=0.0");
    const auto refused = Raises(IDS_ERR_BOX_COMMUNICATION, "1");
    EXPECT_THAT([&] { system.GetStatus(); }, Raises(IDS_ERR_NO_DRIVER));
    EXPECT_THAT([&] { system.EnumPorts(); }, refused);
    EXPECT_THAT([&] { system.ControlSystem(kControlReloadSettings); }, refused);
    EXPECT_THAT([&] { system.SetDiagnosis(true); }, refused);
    EXPECT_THAT([&] { system.ClearDiagnosis(); }, refused);

    simulator.SetScenario("port LPT1\nfail EnumPorts2 call=2 error=1");
    EXPECT_THAT([&] { system.EnumPorts(); }, refused);
}

} // namespace
