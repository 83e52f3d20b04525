#include "keyaccess/SelectSettings.h"

#include "support/RegistryValues.h"

#include <gtest/gtest.h>

namespace
{

using dxs::ProfilingMode;
using dxs::VersionKey;
using test::MachineKey;
using test::UserKey;

class SettingsLocations : public testing::Test
{
protected:
    SettingsLocations()
    {
        settings.SetMode(ProfilingMode::UserAndMachine);
        settings.SetProduct("DAXO-KEY");
        settings.SetVersion(3, 0);
    }

    dxs::Profiling settings{dxs::ProfilingType::MachineRegistry};
};

TEST_F(SettingsLocations, EachCategoryReadsItsOwnKeyInItsOwnStores)
{
    const struct
    {
        std::uint32_t category;
        const char* path;
        bool user;
        bool machine;
    } cases[] = {
        {0, R"(General\CurrentVersion)", false, true},
        {1, R"(Driver\CurrentVersion)", true, true},
        {2, R"(Driver\CurrentVersion)", false, true},
        {3, R"(DriverManagement\03.00\Setting)", true, true},
        {5, R"(03.00)", true, true},
        {7, R"(Network\03.00\ZkLAN)", false, true},
        {8, R"(Network\03.00\User)", true, true},
        {9, R"(Network\03.00\ZkLanAccess)", true, true},
        {10, R"(Network\03.00\ZkNetAccess)", true, true},
        {11, R"(Server\03.00\Setting)", false, true},
        {12, R"(Server\03.00\Recent)", true, false},
        {14, R"(Server\03.00\ZkNet\Files)", false, true},
        {15, R"(Server\03.00\Cluster)", false, true},
        {16, R"(Server\03.00\BlmFiles)", false, true},
        {17, R"(Server\03.00\RemoteAccess)", false, true},
        {18, R"(DriverManagement\03.00\Recent)", true, false},
        {19, R"(RozOza\ZkList\03.00\Recent)", true, false},
        {25, R"(03.00)", true, true},
    };
    for (const auto& [category, path, user, machine] : cases)
    {
        const std::string number = std::to_string(category);
        UserKey(path).Set("User" + number, 1);
        MachineKey(path).Set("Machine" + number, 1);
        SelectSettings(settings, SettingsCategory{category});
        EXPECT_EQ(settings.HasValue("User" + number), user) << category;
        EXPECT_EQ(settings.HasValue("Machine" + number), machine) << category;
    }
}

TEST_F(SettingsLocations, TheCallerMayOverrideModeAndVersionKey)
{
    SelectSettings(settings, SettingsCategory::General, ProfilingMode::User);
    settings.WriteUInt("Mode", 1);
    EXPECT_EQ(UserKey(R"(General\CurrentVersion)").Number("Mode"), 1u);

    SelectSettings(settings, SettingsCategory::General, kCategoryMode, VersionKey::None);
    settings.WriteUInt("Version", 2);
    EXPECT_EQ(MachineKey("General").Number("Version"), 2u);
}

TEST_F(SettingsLocations, ASectionPointsTheStoreAtItsOwnPlaceAtEachUse)
{
    const SettingsSection server(settings, SettingsCategory::Server);
    const SettingsSection recent(settings, SettingsCategory::ServerRecent);
    const SettingsSection userView(settings, SettingsCategory::General, ProfilingMode::User);
    server->WriteUInt("First", 1);
    recent->WriteUInt("Second", 2);
    userView->WriteUInt("Third", 3);
    server->WriteUInt("Fourth", 4);

    EXPECT_EQ(MachineKey(R"(Server\03.00\Setting)").Dump(),
              (std::map<std::string, std::string>{{"First", "dword:1"}, {"Fourth", "dword:4"}}));
    EXPECT_EQ(UserKey(R"(Server\03.00\Recent)").Number("Second"), 2u);
    EXPECT_EQ(UserKey(R"(General\CurrentVersion)").Number("Third"), 3u);
    EXPECT_FALSE(MachineKey(R"(General\CurrentVersion)").Exists());
}

} // namespace
