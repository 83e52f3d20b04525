#include "support/Isolated.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

using namespace zks::api;

TEST(SimulatorMedia, EveryFileHasTheReleaseVersion)
{
    for (const char* name : {"DARADIV64.SYS", "RUDIZID2_64.SYS", "ZIDUD64.DLL", "ZKEXT64.dll"})
    {
        SCOPED_TRACE(name);
        const std::string path = test::Simulator::MediaFolder() + '\\' + name;
        std::string block(::GetFileVersionInfoSizeA(path.c_str(), nullptr), '\0');
        VS_FIXEDFILEINFO* info = nullptr;
        UINT size = 0;
        ASSERT_TRUE(::GetFileVersionInfoA(path.c_str(), 0, block.size(), block.data()));
        ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &size));
        EXPECT_EQ(info->dwFileVersionMS, DWORD{MAKELONG(1, 6)});
        EXPECT_EQ(info->dwFileVersionLS, DWORD{MAKELONG(500, 0)});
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
