#include "network/ZkLanSettings.h"

#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"
#include "support/Errors.h"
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
        const StoredEntries<Cluster> loaded = LoadClusters(settings);
        Rows names = loaded.names;

        SaveClusters(settings, names, kept, loaded);
        EXPECT_EQ(test::kClusters.Dump(), stored) << beside;
        EXPECT_THAT(names, ElementsAre("0x10:5", "2:2", "16:5")) << beside;
        settings.Select(zks::setting::kClusters)->DeleteSection();
    }
}

// A cluster as it was loaded stays under the name that it is stored under where its code, written in decimal, is
// another cluster's or that of one that could not be read. Only a cluster that is not as it was loaded is refused, or
// one that would take the name of a value stored since, before anything is written.
TEST(ZkLanSettings, KeepClustersThatCannotBeWrittenInDecimalAsTheyAreStored)
{
    test::kClusters.Set("0x10:5", "hex").Set("16:5", "decimal").Set("0x3:0x3", "three").Set("2:2", "gone");
    test::SetUnreadable(test::kClusters, "3:3");
    ThisSettings settings;
    const StoredEntries<Cluster> loaded = LoadClusters(settings);
    ASSERT_EQ(loaded.rows.size(), 4u);
    std::vector<Cluster> clusters = loaded.rows;
    clusters.pop_back();
    clusters.push_back({{false, 1, 1}, "new"});

    const auto expectRefused = [&](const std::vector<Cluster>& refused, const char* trial) {
        const test::Values stored = test::kClusters.Dump();
        Rows names = loaded.names;
        EXPECT_THAT([&] { CheckClusters(settings, names, refused, loaded); }, test::Raises(IDS_ERR_ITEM_BAD_DATA))
            << trial;
        EXPECT_THAT([&] { SaveClusters(settings, names, refused, loaded); }, test::Raises(IDS_ERR_ITEM_BAD_DATA))
            << trial;
        EXPECT_EQ(test::kClusters.Dump(), stored) << trial;
        EXPECT_EQ(names, loaded.names) << trial;
    };
    for (const std::size_t changed : {0, 2})
    {
        std::vector<Cluster> edited = clusters;
        edited[changed].name = "changed";
        EXPECT_EQ(FindUnstorableCluster(edited, loaded, {"3:3"}), changed);
        expectRefused(edited, edited[changed].code.ToText().c_str());
    }
    test::kClusters.Set("7:7", "another program's");
    std::vector<Cluster> added = clusters;
    added.push_back({{false, 7, 7}, "seven"});
    expectRefused(added, "stored since");

    Rows names = loaded.names;
    EXPECT_EQ(FindUnstorableCluster(clusters, loaded, {"3:3"}), std::nullopt);
    CheckClusters(settings, names, clusters, loaded);
    SaveClusters(settings, names, clusters, loaded);
    EXPECT_EQ(test::kClusters.Dump(), (test::Values{{"0x10:5", "hex"},
                                                    {"16:5", "decimal"},
                                                    {"0x3:0x3", "three"},
                                                    {"3:3", "hex:3F"},
                                                    {"1:1", "new"},
                                                    {"7:7", "another program's"}}));
}

} // namespace
