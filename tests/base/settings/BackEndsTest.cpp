// What every storage form promises.

#include "base/settings/Profiling.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

#include <array>

namespace
{

using namespace dxs;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

struct BackEnd
{
    const char* name;
    ProfilingType type;
};

void PrintTo(const BackEnd& backEnd, std::ostream* out)
{
    *out << backEnd.name;
}

constexpr BackEnd kBackEnds[] = {
    {"Registry", ProfilingType::UserRegistry},
    {"WinIni", ProfilingType::WinIni},
    {"Ini", ProfilingType::Ini},
    {"Xml", ProfilingType::Xml},
};

class SettingsBackEnds : public testing::TestWithParam<BackEnd>
{
protected:
    SettingsBackEnds() { Open(); }

    void Open()
    {
        store = Profiling::CreateImpl(GetParam().type);
        store->SetFile("settings.dat");
        store->SetProduct("DAXO-KEY");
        store->SetApplication("App");
        store->SetSection("Main");
    }

    /// Goes on with a new back end, which knows only what was saved.
    void Reopen()
    {
        ASSERT_TRUE(store->Flush());
        Open();
    }

    std::unique_ptr<ProfilingImpl> store;
};

TEST_P(SettingsBackEnds, KeepsTexts)
{
    const std::pair<const char*, StringBase> values[] = {
        {"Plain", "text"}, {"Empty", ""}, {"Marks", R"(C:\a b\<c>=d&e;[f])"}, {"Long", std::string(511, 'x')}};
    store->WriteString("Plain", "an older and longer text");
    for (const auto& [key, text] : values)
        store->WriteString(key, text);
    Reopen();

    EXPECT_TRUE(store->HasSection());
    EXPECT_TRUE(store->IsWritable());
    EXPECT_FALSE(store->HasValue("Missing"));
    EXPECT_THAT(store->GetKeys(), UnorderedElementsAre("Plain", "Empty", "Marks", "Long"));
    for (const auto& [key, text] : values)
    {
        EXPECT_TRUE(store->HasValue(key)) << key;
        EXPECT_EQ(store->GetString(key), text);
    }
}

TEST_P(SettingsBackEnds, KeepsNumbersOf32Bits)
{
    store->WriteUInt("Highest", 4294967295);
    store->WriteInt("Negative", -2);
    Reopen();

    EXPECT_EQ(store->GetUInt("Highest"), 4294967295u);
    EXPECT_EQ(store->GetString("Highest"), "4294967295");
    EXPECT_EQ(static_cast<std::int32_t>(store->GetInt("Negative")), -2);
}

TEST_P(SettingsBackEnds, KeepsListsOfNumbersThatShrink)
{
    store->WriteIntList("Signed", {1, 2, 3, 4});
    store->WriteIntList("Signed", {7, -8});
    store->WriteUIntList("Unsigned", {0, 4294967295});
    store->WriteUIntList("Emptied", {1});
    store->WriteUIntList("Emptied", {});
    Reopen();

    EXPECT_THAT(store->GetIntList("Signed", {}), ElementsAre(7, -8));
    EXPECT_THAT(store->GetUIntList("Unsigned", {}), ElementsAre(0, 4294967295));
    EXPECT_THAT(store->GetUIntList("Emptied", {}), IsEmpty());
    EXPECT_THAT(store->GetIntList("Missing", {}), IsEmpty());
}

TEST_P(SettingsBackEnds, KeepsBytesAsHexadecimalText)
{
    store->WriteBinary("Bytes", std::array<std::uint8_t, 3>{0x0A, 0xFF, 0x00});
    store->WriteBinary("None", {});
    store->WriteString("Lower", "b1c2");
    Reopen();

    std::array<std::uint8_t, 2> buffer{};
    EXPECT_EQ(store->GetString("Bytes"), "0AFF00");
    EXPECT_EQ(store->ReadBinary("Bytes", buffer), 3u);
    EXPECT_THAT(buffer, ElementsAre(0x0A, 0xFF));
    EXPECT_EQ(store->ReadBinary("Lower", buffer), 2u);
    EXPECT_THAT(buffer, ElementsAre(0xB1, 0xC2));
    EXPECT_EQ(store->ReadBinary("None", buffer), 0u);

    for (const char* text : {"0AF", "0G", "-1", "0x"})
    {
        store->WriteString("Bad", text);
        EXPECT_THAT([&] { store->ReadBinary("Bad", buffer); }, test::Raises(IDS_ERR_REG_BAD_DATA)) << text;
    }
}

TEST_P(SettingsBackEnds, KeepsSectionsAndSubsectionsApart)
{
    store->WriteString("Key", "main");
    store->PushSection("Sub");
    EXPECT_FALSE(store->HasValue("Key"));
    store->WriteString("Key", "sub");
    store->SetSection("Other");
    store->WriteString("Key", "other");
    Reopen();

    EXPECT_EQ(store->GetString("Key"), "main");
    store->PushSection("Sub");
    EXPECT_EQ(store->GetString("Key"), "sub");
    store->SetSection("Other");
    EXPECT_EQ(store->GetSection(), "Other");
    EXPECT_EQ(store->GetString("Key"), "other");
}

TEST_P(SettingsBackEnds, DeletesOnlyWhatIsNamedAndTakesNewValuesAfterwards)
{
    store->WriteString("Gone", "1");
    store->WriteString("Kept", "2");
    store->SetSection("Other");
    store->WriteString("Old", "3");
    Reopen();

    store->DeleteValue("Gone");
    store->SetSection("Other");
    store->DeleteSection();
    store->SetSection("Other");
    store->WriteString("New", "4");
    Reopen();

    EXPECT_THAT(store->GetKeys(), ElementsAre("Kept"));
    store->SetSection("Other");
    EXPECT_THAT(store->GetKeys(), ElementsAre("New"));
}

TEST_P(SettingsBackEnds, DeletesOneSubsectionWithWhatItHolds)
{
    store->WriteString("Kept", "1");
    for (const char* name : {"Gone", "Other"})
    {
        store->PushSection(name);
        store->WriteString("Key", name);
        store->SetSection("Main");
    }
    Reopen();

    store->DeleteSubsection("Gone");
    store->DeleteSubsection("Missing");
    store->WriteString("After", "2");
    Reopen();

    EXPECT_THAT(store->GetKeys(), UnorderedElementsAre("Kept", "After"));
    // An INI file lists all its sections.
    if (GetParam().type == ProfilingType::UserRegistry || GetParam().type == ProfilingType::Xml)
    {
        EXPECT_THAT(store->GetSections(), ElementsAre("Other"));
    }
    store->PushSection("Gone");
    EXPECT_FALSE(store->HasValue("Key"));
    store->SetSection("Main");
    store->PushSection("Other");
    EXPECT_EQ(store->GetString("Key"), "Other");
}

INSTANTIATE_TEST_SUITE_P(All, SettingsBackEnds, testing::ValuesIn(kBackEnds), testing::PrintToStringParamName());

} // namespace
