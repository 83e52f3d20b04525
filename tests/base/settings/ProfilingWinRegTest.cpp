#include "base/settings/ProfilingWinReg.h"

#include "base/settings/Profiling.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/RegistryValues.h"

#include <gmock/gmock.h>

namespace
{

using namespace dxs;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// No key can have this name, whatever the user's rights.
const StringBase kImpossibleName = std::string(300, 'x');

class SettingsRegistry : public testing::Test
{
protected:
    SettingsRegistry()
    {
        store.SetProduct("DAXO-KEY");
        store.SetApplication("App");
        store.SetSection("Main");
    }

    void ExpectEmptyUnwritableSection()
    {
        const auto before = test::UserKey().Dump();
        store.WriteString("Key", "changed");
        store.WriteUIntList("List", {1});
        store.DeleteSection();

        EXPECT_THAT(store.GetKeys(), IsEmpty());
        EXPECT_THAT(store.GetSections(), IsEmpty());
        EXPECT_FALSE(store.HasSection());
        EXPECT_FALSE(store.IsWritable());
        EXPECT_FALSE(store.HasValue("Key"));
        EXPECT_THAT([&] { store.GetString("Key"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
        EXPECT_THAT([&] { store.DeleteValue("Key"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
        EXPECT_EQ(test::UserKey().Dump(), before);
    }

    ProfilingWinReg store{ProfilingRoot::User};
    const test::Key base = test::UserKey(R"(App\CurrentVersion)");
    const test::Key section = base / "Main";
};

TEST_F(SettingsRegistry, NewNamesTakeEffectAfterSetRoot)
{
    store.SetVersion(3, 0);
    store.SetSection("");
    store.WriteString("Key", "unmoved");

    store.SetRoot(ProfilingRoot::User);
    EXPECT_FALSE(store.HasSection());
    store.WriteString("Key", "saved");

    store.SetRoot(ProfilingRoot::User);
    store.SelectVersion(VersionKey::None);
    store.SetSection(R"(A\B)");
    store.WriteString("Key", "none");

    store.SetRoot(ProfilingRoot::Machine);
    store.SelectVersion(VersionKey::Saved);
    store.WriteString("Key", "machine");

    EXPECT_THAT(test::UserKey("App").Dump(), ElementsAre(Pair(R"(03.00\Key)", "saved"), Pair(R"(A\B\Key)", "none"),
                                                         Pair(R"(CurrentVersion\Key)", "unmoved")));
    EXPECT_THAT(test::MachineKey("App").Dump(), ElementsAre(Pair(R"(03.00\Key)", "machine")));
}

TEST_F(SettingsRegistry, FactoryStartsAMachineStoreAtTheMachineRoot)
{
    const auto machineStore = Profiling::CreateImpl(ProfilingType::MachineRegistry);
    machineStore->SetProduct("DAXO-KEY");
    machineStore->WriteUInt("Key", 1);

    EXPECT_EQ(test::MachineKey("CurrentVersion").Number("Key"), 1u);
}

TEST_F(SettingsRegistry, RefusesValuesOfAnotherType)
{
    section.Set("Text", "5").Set("Number", 0xFFFFFFFFu).Set("Bytes", REG_BINARY, TextBytes("abcd"));

    EXPECT_EQ(store.GetInt("Number"), 4294967295);
    EXPECT_THAT([&] { store.GetUInt("Text"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
    EXPECT_THAT([&] { store.GetUInt("Bytes"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
    EXPECT_THAT([&] { store.GetString("Bytes"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
    EXPECT_THAT([&] { store.GetIntList("Number", {}); }, test::Raises(IDS_ERR_INTERNAL));
}

TEST_F(SettingsRegistry, TextWrittenOntoANumberStaysANumber)
{
    const std::pair<const char*, DWORD> cases[] = {
        {" 7 boxes", 7},
        {"none", 0},
        {"4294967295", 0xFFFFFFFF},
        {"4294967296", 0xFFFFFFFF},
        {"-2", 0xFFFFFFFE},
        {"-9999999999", 0x80000000},
    };
    for (const auto& [text, number] : cases)
    {
        section.Set("Key", 1);
        store.WriteString("Key", text);
        EXPECT_EQ(section.Number("Key"), number) << text;
    }
}

TEST_F(SettingsRegistry, ListsAreBinaryValuesWhoseDefaultIsStored)
{
    section.Set("Stored", REG_BINARY, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 9});
    EXPECT_THAT(store.GetIntList("Stored", {5}), ElementsAre(-1, 2));
    EXPECT_THAT(store.GetUIntList("Stored", {5}), ElementsAre(4294967295, 2));

    EXPECT_THAT(store.GetIntList("Default", {1, 258}), ElementsAre(1, 258));
    EXPECT_THAT(section.Value("Default").data, ElementsAre(1, 0, 0, 0, 2, 1, 0, 0));
    store.GetIntList("NoDefault", {});
    EXPECT_FALSE(store.HasValue("NoDefault"));

    const UIntList longList(100, 7);
    store.WriteUIntList("Long", longList);
    EXPECT_EQ(store.GetUIntList("Long", {}), longList);
}

TEST_F(SettingsRegistry, PopSectionReturnsOneLevelAndNeverLeavesTheOutermost)
{
    store.PushSection("A");
    store.PushSection("");
    store.PushSection("B");
    store.PopSection();
    store.WriteString("First", "1");
    store.PopSection();
    EXPECT_EQ(store.GetSection(), "A");
    store.PopSection();
    store.WriteString("Second", "2");

    EXPECT_THAT(section.Dump(), ElementsAre(Pair(R"(A\First)", "1"), Pair("Second", "2")));
    EXPECT_THAT([&] { store.PopSection(); }, test::Raises(IDS_ERR_INTERNAL));
}

TEST_F(SettingsRegistry, DeleteSectionRemovesWholeSubtreesButNotTheKey)
{
    section.Set("Key", 1);
    (section / R"(A\B\C)").Set("Key", 2);
    (section / "D").Create();

    store.DeleteSection();

    EXPECT_TRUE(section.Exists());
    EXPECT_THAT(store.GetKeys(), IsEmpty());
    EXPECT_THAT(store.GetSections(), IsEmpty());
}

TEST_F(SettingsRegistry, SectionThatCannotBeOpenedIsEmptyAndNotItsParent)
{
    base.Set("Key", "base");
    section.Set("Key", "main");

    store.PushSection(kImpossibleName);
    ExpectEmptyUnwritableSection();
    store.PopSection();
    EXPECT_EQ(store.GetString("Key"), "main");
    EXPECT_TRUE(store.IsWritable());

    store.SetSection(kImpossibleName);
    ExpectEmptyUnwritableSection();
    store.PushSection("Main");
    ExpectEmptyUnwritableSection();
    store.PopSection();
    ExpectEmptyUnwritableSection();
}

TEST_F(SettingsRegistry, PathThatCannotBeOpenedIsAnEmptySection)
{
    test::UserKey().Set("Key", "product");
    store.SetRoot(ProfilingRoot::User);
    store.SetApplication(kImpossibleName);

    ExpectEmptyUnwritableSection();
    store.SetSection("Main");
    ExpectEmptyUnwritableSection();
}

TEST_F(SettingsRegistry, ReportsAFailedWriteToAWritableKey)
{
    ASSERT_EQ(registry::DeleteTree(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);

    EXPECT_THAT([&] { store.WriteUInt("Key", 1); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr(
                    R"(no access to "Key" in registration )"
                    R"((HKEY_CURRENT_USER\software\DAXO-SYSTEMS\DAXO-KEY\App\CurrentVersion\Main))")));
    EXPECT_THAT([&] { store.WriteString("Key", "text"); }, test::Raises(IDS_ERR_REG_ACCESS));
    EXPECT_THAT([&] { store.WriteIntList("Key", {1}); }, test::Raises(IDS_ERR_REG_ACCESS));
}

} // namespace
