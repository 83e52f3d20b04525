#include "support/Executables.h"
#include "support/Isolated.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

using namespace zks::api;

TEST(SimulatorMedia, EveryFileHasTheReleaseVersion)
{
    constexpr std::array<WORD, 4> kReleaseVersion = {6, 1, 0, 500};
    for (const char* name : {"DARADIV64.SYS", "RUDIZID2_64.SYS", "ZIDUD64.DLL", "ZKEXT64.dll"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(test::SystemVersion(test::Simulator::MediaFolder() + '\\' + name), kReleaseVersion);
    }
}

TEST(SimulatorMedia, TheLocalDriverCanAnswerOnlyWhileItsServiceRuns)
{
    test::UseRealRegistry();
    const test::Simulator simulator("local service=DARADIV");
    const UniqueModule library(::LoadLibraryA(kLibraryName));
    auto* getVersion = FindExport<GetVersion2Function>(library.Get(), MAKEINTRESOURCEA(WORD(Ordinal::GetVersion2)));
    EXPECT_EQ(getVersion(kLocalHandle), 0u);

    const std::string driver = test::Simulator::MediaFolder() + "\\DARADIV64.SYS";
    const UniqueService manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    const UniqueService service(::CreateServiceA(manager.Get(), "DARADIV", nullptr, SERVICE_ALL_ACCESS,
                                                 SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                                 driver.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(::StartServiceA(service.Get(), 0, nullptr)) << ::GetLastError();
    EXPECT_NE(getVersion(kLocalHandle), 0u);

    SERVICE_STATUS status;
    EXPECT_TRUE(::ControlService(service.Get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(getVersion(kLocalHandle), 0u);
    EXPECT_TRUE(::DeleteService(service.Get()));
}
