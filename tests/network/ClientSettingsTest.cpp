#include "network/ClientSettings.h"

#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"
#include "support/Errors.h"
#include "support/NetworkSettings.h"

namespace
{

using test::Values;
using testing::ElementsAre;

TEST(ClientSettings, TellAMissingAccessOrderFromAnUnreadableOne)
{
    test::SetUnreadable(test::kMachineDriver, "SubSystem");
    ThisSettings settings;

    EXPECT_EQ(LoadAccessOrder(settings, SettingsScope::User), "");
    EXPECT_EQ(LoadAccessOrder(settings, SettingsScope::Machine), "Kernel,ZkLAN,ZkNet");

    SaveAccessOrder(settings, SettingsScope::User, "");
    SaveAccessOrder(settings, SettingsScope::Machine, "");
    EXPECT_EQ(test::kMachineDriver.Dump(), Values());
}

TEST(ClientSettings, StoreTextsAsTextsWhereNumbersStood)
{
    test::kUserDriver.Set("SubSystem", 1);
    test::kUserSearchList.Set("Server1", 7).Set("Server2", "").Set("Server3", "c").Set("Server5", "beyond the gap");
    ThisSettings settings;
    EXPECT_THAT(LoadSearchList(settings, SettingsScope::User).rows, ElementsAre("7", "c"));

    SaveAccessOrder(settings, SettingsScope::User, "ZkLAN");
    SaveSearchList(settings, SettingsScope::User, {"c", "7"});

    EXPECT_EQ(test::kUserDriver.Text("SubSystem"), "ZkLAN");
    EXPECT_EQ(test::kUserSearchList.Dump(),
              (Values{{"Server1", "c"}, {"Server2", "7"}, {"Server5", "beyond the gap"}}));
}

TEST(ClientSettings, ListIncompleteApplicationFilesWithAMessage)
{
    test::kApplicationFiles.Set("", "nameless.dat").Set("cad", "");
    ThisSettings settings;

    const StoredEntries<NamedText> list = LoadApplicationFiles(settings);

    EXPECT_THAT(list.rows, ElementsAre(NamedText{"", "nameless.dat"}, NamedText{"cad", ""}));
    EXPECT_THAT(list.messages, ElementsAre(IDS_BAD_APPLICATION, IDS_BAD_ZKNET_PATH));
}

TEST(ClientSettings, LoseNoOtherEntryToOneThatTheRegistryRefuses)
{
    const CString tooLong(20000, 'x');
    ThisSettings settings;
    Rows names;

    EXPECT_THAT(
        [&] {
            SaveApplicationFiles(settings, names, {{"a", "1.dat"}, {tooLong, "2.dat"}, {"c", "3.dat"}});
        },
        test::Raises(IDS_ERR_REG_ACCESS));

    EXPECT_EQ(test::kApplicationFiles.Dump(), (Values{{"a", "1.dat"}, {"c", "3.dat"}}));
    EXPECT_THAT(names, ElementsAre("a", "c"));
}

// The registry takes "C" for "c", which was never read because "b" cut the list short.
TEST(ClientSettings, WriteNothingOverAnApplicationThatWasNotRead)
{
    test::SetUnreadable(test::kApplicationFiles.Set("a", "a.dat").Set("c", "c.dat"), "b");
    const Values stored = test::kApplicationFiles.Dump();
    ThisSettings settings;
    Rows names = LoadApplicationFiles(settings).names;
    const std::vector<NamedText> files{{"a", "1.dat"}, {"C", "new.dat"}};

    CheckApplicationFiles(settings, names, {files[0]});
    EXPECT_THAT([&] { CheckApplicationFiles(settings, names, files); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
    EXPECT_THAT([&] { SaveApplicationFiles(settings, names, files); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));

    EXPECT_EQ(test::kApplicationFiles.Dump(), stored);
    EXPECT_THAT(names, ElementsAre("a"));
}

} // namespace
