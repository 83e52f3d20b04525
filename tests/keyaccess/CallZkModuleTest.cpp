#include "keyaccess/CallZkModule.h"

#include "support/Files.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

namespace
{

using namespace zks::api;

bool CanReadVersionRecord()
{
    VersionRecord record;
    return ZkbQueryInfo2(kLibraryHandle, InfoQuery::LocalVersion, &record, sizeof(record)) != 0;
}

TEST(CallZkModule, LoadsTheLibraryOnDemandAndLeavesNothingLoaded)
{
    {
        test::Simulator simulator("library version=6.1");
        for (int round = 0; round < 3; ++round)
        {
            EXPECT_FALSE(test::Simulator::IsLoaded());
            EXPECT_EQ(ZkbGetVersion2(kLibraryHandle), 0x0106u);
            EXPECT_TRUE(CCallZkModule::Current()->LoadDefault());
            UnloadZkApi();
        }

        CCallZkModule inner;
        EXPECT_TRUE(CanReadVersionRecord());
    }
    EXPECT_FALSE(test::Simulator::IsLoaded());
    EXPECT_EQ(ZkbGetVersion2(kLibraryHandle), 0u);
    EXPECT_EQ(ZkbGetLastError(), Error::LibraryMissing);
}

TEST(CallZkModule, ReportsAMissingLibraryUntilItIsInstalledAndIgnoresTheCurrentFolder)
{
    test::Simulator simulator;
    simulator.HideLibrary();
    test::PutFile(kLibraryName, test::FileContents(test::Simulator::MediaFolder() + '\\' + kLibraryName));

    EXPECT_EQ(ZkbGetLastError(), Error::LibraryMissing);
    EXPECT_EQ(ZkbGetVersion2(kLibraryHandle), 0u);
    UnloadZkApi();
    EXPECT_EQ(ZkbGetLastError(), Error::LibraryMissing);

    simulator.ShowLibrary();
    EXPECT_NE(ZkbGetVersion2(kLibraryHandle), 0u);
    EXPECT_EQ(ZkbGetLastError(), Error::None);
}

TEST(CallZkModule, AMissingFunctionDoesNotHideLaterErrors)
{
    test::Simulator simulator("fail GetVersion2 error=23");
    simulator.RemoveFunction(Ordinal::QueryInfo2);
    ZkbGetVersion2(kLibraryHandle);
    EXPECT_EQ(ZkbGetLastError(), Error::BoxLocked);

    EXPECT_FALSE(CanReadVersionRecord());
    EXPECT_EQ(ZkbGetLastError(), Error::FunctionMissing);
    EXPECT_EQ(ZkbGetLastError(), Error::FunctionMissing);

    ZkbGetVersion2(kLibraryHandle);
    EXPECT_EQ(ZkbGetLastError(), Error::BoxLocked);
}

TEST(CallZkModule, BindsTheFunctionsOfAReplacedLibraryAnew)
{
    test::Simulator simulator;
    EXPECT_TRUE(CanReadVersionRecord());

    simulator.RemoveFunction(Ordinal::QueryInfo2);
    simulator.RemoveFunction(Ordinal::GetLastError);
    UnloadZkApi();
    EXPECT_FALSE(CanReadVersionRecord());
    EXPECT_NE(ZkbGetVersion2(kLibraryHandle), 0u);
    EXPECT_EQ(ZkbGetLastError(), Error::FunctionMissing);
}

} // namespace
