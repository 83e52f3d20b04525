#include "keyaccess/ApiInfo.h"

#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Simulator.h"

namespace
{

using test::Raises;
using zks::api::MakeVersion;
using zks::api::Ordinal;

class ApiInfo : public testing::Test
{
protected:
    /// Each server as "name=address".
    std::string ListServers(const std::string& scenario)
    {
        simulator.SetScenario(scenario);
        info = {};
        std::string text;
        for (int index = 0; index < info.GetServerCount(); ++index)
            text += Printf("%s=%s;", info.GetServerName(index).value(), info.GetServerAddress(index).value_or("none"));
        return text;
    }

    static inline const std::string kServers = "server atlas address=192.0.2.1\nserver borea address=192.0.2.2\n";

    test::Simulator simulator;
    zks::ApiInfo info;
};

TEST_F(ApiInfo, TakesTheVersionRecordWhereThereIsOneAndMakesItUpOtherwise)
{
    const struct
    {
        const char* scenario;
        const char* record;
    } cases[] = {
        {"local version=2.60.7.300", "2.60.7.300"},
        {"local version=2.59.7.300", "2.59.0.500"},
        {"local version=6.1.7.300\nfail QueryInfo2 error=11", "6.1.0.500"},
    };
    for (const auto& [scenario, expected] : cases)
    {
        simulator.SetScenario(scenario);
        const auto record = zks::ApiInfo().GetDriverVersionInfo();
        EXPECT_EQ(Printf("%u.%u.%u.%u", record.major, record.minor, record.build, record.level), expected);
    }
}

TEST_F(ApiInfo, NoticesALibraryAndADriverThatAreInstalledLater)
{
    simulator.HideLibrary();
    EXPECT_THAT([&] { info.GetApiVersion(); }, Raises(IDS_ERR_NO_DRIVER));
    EXPECT_THAT([&] { info.GetServerCount(); }, Raises(IDS_ERR_BOX_COMMUNICATION, "128"));

    simulator.ShowLibrary();
    simulator.SetScenario("library version=5.20\nlocal version=0.0");
    EXPECT_EQ(info.GetApiVersion(), MakeVersion(5, 20));
    EXPECT_EQ(info.LoadDriverVersion(), 0);
    EXPECT_THAT([&] { info.GetDriverVersionInfo(); }, Raises(IDS_ERR_NO_DRIVER));

    simulator.SetScenario("local version=4.10");
    EXPECT_EQ(info.LoadDriverVersion(), MakeVersion(4, 10));

    simulator.ClearCalls();
    EXPECT_EQ(info.GetApiVersion(), MakeVersion(5, 20));
    EXPECT_EQ(info.GetDriverVersion(), MakeVersion(4, 10));
    EXPECT_TRUE(simulator.Calls().empty());
}

TEST_F(ApiInfo, RefusesADriverThatIsTooOld)
{
    simulator.SetScenario("local version=2.4");
    EXPECT_NO_THROW(info.RequireDriverVersion(MakeVersion(2, 4)));
    EXPECT_THAT([&] { info.RequireDriverVersion(MakeVersion(2, 5)); }, Raises(IDS_ERR_DRIVER_TOO_OLD, "2.05"));
}

TEST_F(ApiInfo, ListsServersWithTheAddressesThatTheLibraryKnows)
{
    EXPECT_EQ(ListServers(""), "");
    EXPECT_EQ(ListServers("library version=2.41\n" + kServers), "atlas=192.0.2.1;borea=192.0.2.2;");
    EXPECT_EQ(ListServers("library version=2.40\n" + kServers), "atlas=none;borea=none;");
    EXPECT_EQ(ListServers("library servers=a|b||c addresses=1"), "a=1;b=none;");
    EXPECT_EQ(info.GetServerName(-1), "a");
    EXPECT_EQ(info.GetServerName(2), std::nullopt);
}

TEST_F(ApiInfo, KeepsTheServersUntilTheyAreReset)
{
    ListServers(kServers);
    simulator.SetScenario("server atlas");
    EXPECT_EQ(info.GetServerCount(), 2);
    info.ResetServerList();
    EXPECT_EQ(info.GetServerCount(), 1);
}

TEST_F(ApiInfo, StartsOverWhenAListChangesWhileItIsRead)
{
    for (const char* change : {"sub=256 call=1 result=3", "sub=257 call=1 result=3", "sub=256 call=3 result=5"})
    {
        simulator.ClearCalls();
        EXPECT_EQ(ListServers(kServers + "lie EnumServers2 " + change), "atlas=192.0.2.1;borea=192.0.2.2;") << change;
        EXPECT_GT(simulator.CallCount(Ordinal::EnumServers2), 5u) << change;
    }
}

TEST_F(ApiInfo, KeepsNothingOfAFailedListing)
{
    for (int call = 1; call <= 5; ++call)
    {
        const std::string scenario = kServers + Printf("fail EnumServers2 call=%d error=99", call);
        EXPECT_THAT([&] { ListServers(scenario); }, Raises(IDS_ERR_NETWORK_NOT_READY)) << call;
        EXPECT_EQ(info.GetServerAddress(1), "192.0.2.2") << call;
    }
}

TEST_F(ApiInfo, GivesUpOnSizesThatNeverAddUp)
{
    for (const char* lie :
         {"lie EnumServers2 result=0", "lie EnumServers2 result=7", "lie EnumServers2 result=0xFFFFFFFF"})
        EXPECT_THAT([&] { ListServers(kServers + lie); }, Raises(IDS_ERR_BOX_COMMUNICATION, "0")) << lie;
}

} // namespace
