#include "network/ZkLanSettings.h"

#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"
#include "support/NetworkSettings.h"
#include "support/UfxErrors.h"

namespace
{

using test::kServerOptions;
using testing::ElementsAre;

TEST(ZkLanSettings, TellMissingOptionsFromUnreadableOnes)
{
    ThisSettings settings;
    EXPECT_EQ(LoadZkLanSwitches(settings), ZkLanSwitches(true, true, true));
    EXPECT_EQ(LoadZkLanTimeOut(settings), 1440u);
    EXPECT_EQ(kServerOptions.Dump(),
              (test::Values{{"AccessWdb", "dword:1"}, {"NoBoxPgm", "dword:1"}, {"ZkLAN", "dword:1"}}));

    kServerOptions.Set("ZkLAN", "0").Set("AccessWdb", "1").Set("NoBoxPgm", "1").Set("ZkLanTimeOut", "5");
    EXPECT_EQ(LoadZkLanSwitches(settings), ZkLanSwitches(true, false, false));
    EXPECT_EQ(LoadZkLanTimeOut(settings), 1440u);

    kServerOptions.Set("ZkLAN", 0x100).Set("AccessWdb", 2).Set("NoBoxPgm", 0);
    EXPECT_EQ(LoadZkLanSwitches(settings), ZkLanSwitches(false, true, false));
}

TEST(ZkLanSettings, BoundWhatTheUserTypes)
{
    EXPECT_EQ(ParseZkLanTimeOut(" 32767 "), 32767u);
    EXPECT_THAT([] { ParseZkLanTimeOut("32768"); }, test::RaisesUfx(IDS_ERR_OUT_OF_RANGE));
    EXPECT_THAT([] { ParseZkLanTimeOut(""); }, test::RaisesUfx(IDS_ERR_NUMBER_EXPECTED));
    EXPECT_TRUE(IsValidClusterName(CString(512, 'x')));
    EXPECT_FALSE(IsValidClusterName(CString(513, 'x')));
}

TEST(ZkLanSettings, ReadTheClustersBehindABadOne)
{
    test::kClusters.Set("0x10:5", "hex").Set("10", "no user code").Set("M10:5", "marked");
    test::SetUnreadable(test::kClusters, "11:1");
    ThisSettings settings;

    const StoredEntries<Cluster> clusters = LoadClusters(settings);

    EXPECT_THAT(clusters.rows, ElementsAre(Cluster{{false, 16, 5}, "hex"}, Cluster{{true, 10, 5}, "marked"}));
    EXPECT_THAT(clusters.messages, ElementsAre(IDS_BAD_FIRM_USER_CODE, IDS_BAD_FIRM_USER_CODE));
    EXPECT_FALSE(clusters.error);
    EXPECT_THAT(clusters.names, ElementsAre("0x10:5", "M10:5"));
}

TEST(ZkLanSettings, ReplaceOnlyTheClustersThatWereRead)
{
    const std::vector<Cluster> kept{{{false, 16, 5}, "kept"}};
    const struct
    {
        const char* beside;
        test::Values stored;
    } cases[] = {
        {"", {{"16:5", "kept"}}},
        {"value", {{"16:5", "kept"}, {"m1:1", "lower"}}},
        {"subkey", {{"16:5", "kept"}, {"Other\\a", "b"}}},
    };
    for (const auto& [beside, stored] : cases)
    {
        test::kClusters.Set("0x10:5", "hex").Set("2:2", "gone");
        if (beside == std::string("value"))
            test::kClusters.Set("m1:1", "lower");
        if (beside == std::string("subkey"))
            (test::kClusters / "Other").Set("a", "b");
        ThisSettings settings;
        Rows names = LoadClusters(settings).names;

        SaveClusters(settings, names, kept);
        EXPECT_EQ(test::kClusters.Dump(), stored) << beside;
        EXPECT_THAT(names, ElementsAre("0x10:5", "2:2", "16:5")) << beside;
        settings.Select(zks::setting::kClusters)->DeleteSection();
    }
}

} // namespace
