#include "base/settings/ProfilingIni.h"

#include "base/File.h"
#include "base/settings/Profiling.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace
{

using namespace dxs;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kFile[] = "settings.ini";

/// All sections in their order, as "A{k:v,}B{}".
std::string Describe(ProfilingImpl& store)
{
    std::string text;
    for (const StringBase& section : store.GetSections())
    {
        store.SetSection(section);
        text += section + "{";
        for (const StringBase& key : store.GetKeys())
            text += key + ":" + store.GetString(key) + ",";
        text += "}";
    }
    return text;
}

class SettingsIni : public testing::Test
{
protected:
    void Load(std::string_view contents) { store.SetFile(test::PutFile(kFile, contents)); }

    std::string Save()
    {
        EXPECT_TRUE(store.Flush());
        return test::FileContents(kFile);
    }

    ProfilingIni store;
};

TEST_F(SettingsIni, ReadsFilesAndTextsByOneGrammar)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[A]\r\nk=v\r\n", "A{k:v,}"},
        {"[A]\nk=v=w\rbare", "A{k:v=w,bare:,}"},
        {"[A]\n;c\n k = v \nK=1", "A{;c:, k : v ,K:1,}"},
        {"[A] \t\nk=v", "A{k:v,}"},
        {"[A]\n[B]\nx=1\n[C]", "A{}B{x:1,}"},
        {"x=1\n[\ny=2\n[]\n[A]\nz=3", "A{x:1,y:2,z:3,}"},
        {"[A]\nk=1\n[B]\n[A]\nm=2\nn=3\nm=4", "A{m:4,n:3,}B{}"},
        {"x=1", ""},
        {"", ""},
    };
    const auto inMemory = Profiling::CreateImpl(ProfilingType::IniText);
    for (const auto& [text, expected] : cases)
    {
        Load(text);
        inMemory->WriteSection(text, '\0');
        EXPECT_EQ(Describe(store), expected) << text;
        EXPECT_EQ(Describe(*inMemory), expected) << text;
        EXPECT_TRUE(inMemory->Flush());
    }
}

TEST_F(SettingsIni, WritesEverySectionThatGotAValueInTheOrderOfFirstUse)
{
    store.SetFile(kFile);
    EXPECT_TRUE(test::Exists(kFile));

    store.WriteUInt("z", 4294967296);
    store.WriteInt("a", -1);
    store.SetSection("A");
    store.PushSection("B");
    store.PushSection("C");
    store.PopSection();
    store.WriteString("old", "1");
    store.DeleteSection();
    store.WriteIntList("new", {1, -2});

    EXPECT_EQ(Save(), "[General]\r\nz=4294967296\r\na=-1\r\n\r\n[A]\r\n\r\n[A/B]\r\nnew=1,-2\r\n\r\n");
}

TEST_F(SettingsIni, LeavesTheFileAloneUntilSomethingChangesAndThenShortensIt)
{
    const std::string original = "[A]\nk=1\n[B]\nx=1\ny=2\nx=3\n[A]\nk=2\n";
    Load(original);
    store.SetSection("B");
    store.DeleteValue("missing");
    EXPECT_EQ(Save(), original);

    store.DeleteValue("x");
    store.SetSection("A");
    store.DeleteSection();
    EXPECT_FALSE(store.HasValue("k"));
    EXPECT_FALSE(store.HasSection());
    EXPECT_EQ(Save(), "[B]\r\ny=2\r\n\r\n");
}

TEST_F(SettingsIni, KeepsALineWithoutAKeyNameWhenItRewritesTheFile)
{
    Load("[A]\n=v\nk=1\n");
    store.SetSection("A");
    store.WriteString("k", "2");

    EXPECT_EQ(Save(), "[A]\r\n=v\r\nk=2\r\n\r\n");
}

TEST_F(SettingsIni, MergesWrittenLinesAndAppendsThemSorted)
{
    store.WriteString("kept", "0");
    store.WriteSectionLines({"a=v=w", "=skipped", "C"});
    store.WriteSection("B=x=y;d=1;=end;e=2", ';');

    StringList lines = {"first"};
    StringBase text = "first:";
    store.GetSectionLines(lines);
    store.GetSectionText(text, ';');
    EXPECT_THAT(lines, ElementsAre("first", "B=x=y", "C=", "a=v=w", "d=1", "kept=0"));
    EXPECT_EQ(text, "first:B=x=y;C=;a=v=w;d=1;kept=0;;");
}

TEST_F(SettingsIni, ReadsListsUpToTheFirstEmptyItem)
{
    const std::pair<const char*, IntList> cases[] = {
        {"1;2,3", {1, 2, 3}}, {"1,,2", {1}}, {"1,", {1}}, {" 5,x", {5, 0}}, {"99999999999", {99999999999}}, {"", {}},
    };
    for (const auto& [text, list] : cases)
    {
        store.WriteString("list", text);
        EXPECT_EQ(store.GetIntList("list", {9}), list) << text;
    }
}

TEST_F(SettingsIni, NeverReplacesAFileThatItCouldNotRead)
{
    const auto expectRefusal = [&](const std::string& contents) {
        store.WriteString("new", "1");
        EXPECT_THAT([&] { (void)store.Flush(); }, test::Raises(IDS_ERR_FILE_READ));
        EXPECT_EQ(test::FileContents(kFile), contents);
    };

    {
        const auto lock = test::LockFile(test::PutFile(kFile, "[A]\nk=v"));
        store.SetFile(kFile);
    }
    EXPECT_THAT(store.GetSections(), IsEmpty());
    expectRefusal("[A]\nk=v");

    const std::string withNul = "[A]\nk=v\0\n[B]\nx=1"s;
    Load(withNul);
    expectRefusal(withNul);

    Load("[A]\nk=v\0"s);
    EXPECT_EQ(Save(), "[A]\r\nk=v\r\n\r\n");
}

TEST_F(SettingsIni, NeverReplacesAFileThatIsTooLarge)
{
    constexpr std::uint64_t kTooLarge = 0x40000001;
    File file(test::PutFile(kFile, "[A]\nk=v"));
    file.Open(FileMode::Write);
    file.Seek(kTooLarge);
    file.Truncate();
    file.Close();

    store.SetFile(kFile);
    EXPECT_THAT(store.GetSections(), IsEmpty());
    store.WriteString("new", "1");
    EXPECT_THAT([&] { (void)store.Flush(); }, test::Raises(IDS_ERR_FILE_READ));

    file.Open(FileMode::Read);
    EXPECT_EQ(file.GetSize(), kTooLarge);
}

TEST_F(SettingsIni, ReportsAFlushThatCannotSave)
{
    EXPECT_TRUE(store.Flush());
    store.WriteString("k", "v");
    EXPECT_THAT([&] { (void)store.Flush(); }, test::Raises(IDS_ERR_BAD_PATH));

    Load("[A]\nk=v");
    {
        const auto lock = test::LockFile(kFile, FILE_SHARE_READ);
        EXPECT_THAT([&] { (void)store.Flush(); }, test::Raises(IDS_ERR_FILE_LOCKED));
    }
    EXPECT_EQ(test::FileContents(kFile), "[A]\nk=v");
}

} // namespace
