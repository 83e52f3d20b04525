#include "network/ServedFile.h"

#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"
#include "support/NetworkSettings.h"
#include "support/UfxErrors.h"

namespace
{

using test::kServedFiles;
using testing::ElementsAre;

TEST(ServedFile, WantsATimeoutOf3To249RefreshTimesAndKnowsTheNearestOne)
{
    const struct
    {
        ZkNetTiming timing;
        UINT message = 0;
        std::uint32_t nearest = 0;
    } cases[] = {
        {{60, 3}},
        {{60, 249}},
        {{60000, 3000}},
        {{0, 5}},
        {{60, std::nullopt}},
        {{60, 2}, IDS_TIMEOUT_TOO_SMALL, 3},
        {{50, 2}, IDS_TIMEOUT_TOO_SMALL, 3},
        {{10, 0}, IDS_TIMEOUT_TOO_SMALL, 1},
        {{60000, 2999}, IDS_TIMEOUT_TOO_SMALL, 3000},
        {{0xFFFFFFFF, 1}, IDS_TIMEOUT_TOO_SMALL, 214748365},
        {{60, 250}, IDS_TIMEOUT_TOO_BIG, 249},
        {{1, 0xFFFFFFFF}, IDS_TIMEOUT_TOO_BIG, 4},
    };
    for (const auto& [timing, message, nearest] : cases)
    {
        SCOPED_TRACE(Printf("%u s, %u min", timing.refreshTime, timing.timeout.value_or(0)));
        const auto fault = timing.FindFault().value_or(ZkNetTiming::Fault{});
        EXPECT_EQ(fault.message, message);
        EXPECT_EQ(fault.nearestTimeout, nearest);
        EXPECT_FALSE(message && ZkNetTiming(timing.refreshTime, nearest).FindFault());
    }
}

TEST(ServedFile, ReadsTypedTimes)
{
    EXPECT_EQ(ZkNetTiming::ParseRefreshTime(" 60000 sec"), 60000u);
    EXPECT_THAT([] { ZkNetTiming::ParseRefreshTime("60001"); }, test::RaisesUfx(IDS_ERR_OUT_OF_RANGE));
    EXPECT_EQ(ZkNetTiming::ParseTimeout("  "), std::nullopt);
    EXPECT_EQ(ZkNetTiming::ParseTimeout("10000 "), 10000u);
    EXPECT_THAT([] { ZkNetTiming::ParseTimeout("10001"); }, test::RaisesUfx(IDS_ERR_OUT_OF_RANGE));
    EXPECT_THAT([] { ZkNetTiming::ParseTimeout("10 min"); }, test::RaisesUfx(IDS_ERR_END_OF_LINE_EXPECTED));
}

TEST(ServedFile, ReplacesBadStoredValuesAndLeavesOutOnlyHopelessEntries)
{
    (kServedFiles / "1:1").Set("ServerFile", "defaults.dat");
    (kServedFiles / "2:2").Set("ServerFile", "").Set("RefreshTime", "x").Set("Timeout", "x").Set("Selection", "x");
    (kServedFiles / "3:3").Set("RefreshTime", 60);
    (kServedFiles / "4:4").Set("ServerFile", "short.dat").Set("RefreshTime", 50).Set("Timeout", 1).Set("Selection", 9);
    (kServedFiles / "M5:5").Set("ServerFile", "marked.dat");
    (kServedFiles / "6:6").Create();

    ThisSettings settings;
    const StoredServedFiles loaded = LoadServedFiles(settings);
    const auto& [files, messages, isCorrected, names] = loaded;

    EXPECT_THAT(files, ElementsAre(ServedFile{{false, 1, 1}, "defaults.dat", {60000, 10000}, 0xFFFFFFFF},
                                   ServedFile{{false, 2, 2}, "", {10, std::nullopt}, 1234},
                                   ServedFile{{false, 4, 4}, "short.dat", {50, 3}, 9}));
    EXPECT_THAT(messages,
                ElementsAre(IDS_BAD_ZKNET_PATH, IDS_BAD_REFRESH_TIME, IDS_BAD_SELECTION, IDS_BAD_FIRM_USER_CODE,
                            IDS_TIMEOUT_TOO_SMALL, IDS_BAD_FIRM_USER_CODE, IDS_BAD_FIRM_USER_CODE));
    EXPECT_EQ((kServedFiles / "1:1").Number("Timeout"), 10000u);
    EXPECT_EQ((kServedFiles / "4:4").Number("Timeout"), 1u);
    EXPECT_TRUE(isCorrected);
    EXPECT_THAT(names, ElementsAre("1:1", "2:2", "4:4"));
    EXPECT_EQ(files[1].ToEntry(), (ListEntry{"2:2\t", "\t10\t\t1234"}));

    // Stored again, every file reads back as it was, except that one without a timeout gets the default one, cut to
    // 249 refreshes; and only what a save cannot mend is reported again.
    Rows saved = names;
    SaveServedFiles(settings, saved, files, loaded);
    std::vector<ServedFile> expected = files;
    expected[1].timing.timeout = 41;
    const StoredServedFiles again = LoadServedFiles(settings);
    EXPECT_EQ(again.files, expected);
    EXPECT_THAT(again.messages, ElementsAre(IDS_BAD_ZKNET_PATH, IDS_TIMEOUT_TOO_BIG, IDS_BAD_FIRM_USER_CODE,
                                            IDS_BAD_FIRM_USER_CODE, IDS_BAD_FIRM_USER_CODE));
    EXPECT_EQ(saved, names);
}

// No edit makes a file with the code of another, and a save that meets one refuses before it writes anything.
TEST(ServedFile, RefusesToStoreAnEditedFileBesideAnotherSpellingOfItsCode)
{
    (kServedFiles / "0x10:0x20").Set("ServerFile", "hex.dat");
    (kServedFiles / "16:32").Set("ServerFile", "decimal.dat");
    ThisSettings settings;
    const StoredServedFiles loaded = LoadServedFiles(settings);
    const test::Values stored = kServedFiles.Dump();
    Rows names = loaded.names;
    std::vector<ServedFile> files = loaded.files;
    files[1].path = "edited.dat";
    files.push_back({{false, 1, 1}, "added.dat", {60, 10}, 7});

    EXPECT_THAT([&] { SaveServedFiles(settings, names, files, loaded); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));

    EXPECT_EQ(kServedFiles.Dump(), stored);
    EXPECT_EQ(names, loaded.names);
}

} // namespace
