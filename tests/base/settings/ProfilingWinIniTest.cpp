#include "base/settings/ProfilingWinIni.h"

#include "base/settings/IniText.h"

#include "base/settings/RefusedWrite.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/Isolated.h"

#include <gmock/gmock.h>

namespace
{

using namespace dxs;
using namespace std::string_literals;
using testing::ElementsAre;

constexpr char kFile[] = "settings.ini";

class SettingsWinIni : public testing::Test
{
protected:
    SettingsWinIni()
    {
        store.SetFile(kFile);
        store.SetSection("A");
    }

    ProfilingWinIni store{false};
};

TEST_F(SettingsWinIni, ReadsWithinTheLimitsOfTheSystem)
{
    test::PutFile(kFile, "[a]\r\nminus=-1\r\nlong=" + std::string(600, 'x') + "\r\n[Bare]\r\n");

    EXPECT_EQ(store.GetInt("MINUS"), 4294967295);
    EXPECT_EQ(store.GetString("long"), std::string(511, 'x'));
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetUInt("missing"), 0u);
    store.SetSection("Bare");
    EXPECT_FALSE(store.HasSection());
}

TEST_F(SettingsWinIni, ListsAllKeysAndCutsAnOversizedSectionText)
{
    StringList lines;
    for (int number = 0; number < 1000; ++number)
        lines.push_back(Printf("key%03d=%032d", number, number));
    store.WriteSectionLines(lines);

    EXPECT_EQ(store.GetKeys().size(), lines.size());
    StringBase text;
    store.GetSectionText(text, ';');
    EXPECT_THAT(text.size(), testing::AllOf(testing::Gt(32700u), testing::Lt(32768u)));
}

TEST_F(SettingsWinIni, ListsSectionsOnEveryWindows)
{
    store.WriteString("k", "1");
    store.PushSection("B");
    store.PopSection();
    store.WriteString("k", "2");
    ProfilingWinIni onWin9x(true);
    onWin9x.SetFile(kFile);

    EXPECT_THAT(store.GetSections(), ElementsAre("A", "A/B"));
    EXPECT_THAT(onWin9x.GetSections(), ElementsAre("A", "A/B"));

    StringBase text;
    StringList names;
    for (int number = 0; number < 700; ++number)
    {
        names.push_back(Printf("%03d", number) + std::string(97, 'x'));
        text += "[" + names.back() + "]\r\nk=1\r\n";
    }
    test::PutFile(kFile, text);
    EXPECT_EQ(store.GetSections(), names);
}

TEST_F(SettingsWinIni, WriteSectionReplacesTheWholeSection)
{
    store.WriteString("old", "0");
    store.WriteSection("a=1;b=2", ';');

    StringBase text = "stale";
    StringList lines = {"stale"};
    store.GetSectionText(text, '|');
    store.GetSectionLines(lines);
    EXPECT_EQ(text, "a=1|b=2");
    EXPECT_THAT(lines, ElementsAre("a=1", "b=2"));
}

TEST_F(SettingsWinIni, WritesBlocksOfPlainLinesByteForByte)
{
    test::PutFile(kFile, "[Head]\r\nk=v");

    store.WriteSection("  title\r\nx = 1\r\n\0last\0"s, '\0');
    store.SetSection("B");
    store.WriteSectionLines({"---"});
    store.SetSection("C");
    store.WriteSectionLines({});

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(test::FileContents(kFile),
              "[Head]\r\nk=v\r\n[A]\r\n  title\r\nx = 1\r\n\r\nlast\r\n[B]\r\n---\r\n[C]\r\n");
}

TEST_F(SettingsWinIni, KeepsABlockOfPlainLinesThroughLaterWrites)
{
    test::PutFile(kFile, "[Head]\r\n k = v \r\n\r\n");

    store.WriteSection("  title\r\n\r\nx = 1\0"s, '\0');
    store.WriteString("new", "2");
    store.SetSection("head");
    store.WriteString("K", "w");
    store.WriteString("added", "3");
    store.SetSection("B");
    store.WriteSectionLines({"b=1"});
    store.WriteUInt("c", 2);
    store.SetSection("Head");
    store.DeleteValue("added");

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(test::FileContents(kFile),
              "[Head]\r\nk=w\r\n\r\n[A]\r\n  title\r\n\r\nx = 1\r\nnew=2\r\n[B]\r\nb=1\r\nc=2\r\n");
    EXPECT_EQ(store.GetString("k"), "w");
    store.SetSection("A");
    EXPECT_EQ(store.GetString("new"), "2");
    EXPECT_EQ(store.GetString("x"), "1");
}

TEST_F(SettingsWinIni, KeepsPlainLinesWhicheverStoreWritesTheFileNext)
{
    // As another program, or another run, left it.
    test::PutFile(kFile, "[Head]\r\n k = v \r\n");
    const auto storeOf = [](const char* section) {
        auto other = std::make_unique<ProfilingWinIni>(false);
        other->SetFile(kFile);
        other->SetSection(section);
        return other;
    };

    storeOf("Head")->WriteString("new", "1");
    store.WriteSection("  title\r\n\r\nx = 1\0"s, '\0');
    storeOf("A")->WriteString("y", "2");
    storeOf("Head")->WriteString("k", "w");

    EXPECT_EQ(test::FileContents(kFile), "[Head]\r\nk=w\r\nnew=1\r\n[A]\r\n  title\r\n\r\nx = 1\r\ny=2\r\n");
}

TEST_F(SettingsWinIni, KeepsPlainLinesThatAnotherWriterLeftInTheSameTickAndSize)
{
    const auto timeOf = [](const char* path) {
        UniqueKernelHandle file(::CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        FILETIME time{};
        EXPECT_TRUE(::GetFileTime(file.Get(), nullptr, nullptr, &time));
        return std::pair{std::move(file), time};
    };
    store.WriteString("key", "value");
    const std::string written = test::FileContents(kFile);
    const FILETIME lastWrite = timeOf(kFile).second;

    // As coarse file times on FAT or on a share show it, the file seems unchanged.
    const std::string plain = "[A]\r\nkey = val\r\n";
    ASSERT_EQ(plain.size(), written.size());
    test::PutFile(kFile, plain);
    ASSERT_TRUE(::SetFileTime(timeOf(kFile).first.Get(), nullptr, nullptr, &lastWrite));
    store.WriteString("added", "1");

    EXPECT_EQ(test::FileContents(kFile), "[A]\r\nkey = val\r\nadded=1\r\n");
}

TEST(IniText, TellsATextThatTheSystemsWriterWouldRewrite)
{
    const std::pair<const char*, bool> texts[] = {
        {"", true},
        {"[A]\r\nk=v\r\nflag\r\n;note\r\n[B]\r\nk=", true},
        {"[A]\r\n\r\nk=v\r\n", false},
        {"[A]\r\n  k=v\r\n", false},
        {"[A]\r\nk =v\r\n", false},
        {"[A]\r\nk= v\r\n", false},
        {"[A]\r\nk=v\t\r\n", false},
        {"[ A ]\r\n", false},
        {"[A] x\r\n", false},
        {"[A]\nk=v\n", false},
        {"[A]\r\nk=v\rw\r\n", false},
    };
    for (const auto& [text, isInSystemForm] : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(IniText(text).IsInSystemForm(), isInSystemForm);
    }
}

TEST_F(SettingsWinIni, AppendsToAUnicodeFileInItsEncoding)
{
    const auto bytes = [](std::wstring_view text) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    };
    test::PutFile(kFile, bytes(L"\uFEFF[Head]\r\nk=\u0416\r\n"));

    store.WriteSectionLines({"plain"});
    store.SetSection("Head");
    store.WriteString("n", "1");

    EXPECT_EQ(test::FileContents(kFile), bytes(L"\uFEFF[Head]\r\nk=\u0416\r\nn=1\r\n[A]\r\nplain\r\n"));
}

TEST_F(SettingsWinIni, ReportsARefusalWithItsReasonAndLosesNothing)
{
    store.WriteString("k", "v");
    const auto lock = test::LockFile(kFile, FILE_SHARE_READ | FILE_SHARE_DELETE);

    const auto error = test::Raised<RefusedWrite>([&] { store.WriteUInt("k", 1); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetSystemError(), DWORD{ERROR_SHARING_VIOLATION});
    EXPECT_THAT([&] { store.WriteString("k", "w"); }, test::Raises(IDS_ERR_REG_ACCESS, "k", test::TempPath(kFile)));
    EXPECT_THAT([&] { store.DeleteValue("k"); }, test::Raises(IDS_ERR_PROFILE_DELETE));
    EXPECT_THAT([&] { store.WriteSectionLines({"plain"}); }, test::Raises(IDS_ERR_PROFILE_DELETE));
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(SettingsWinIni, ReportsABlockThatCannotBeAppended)
{
    // This lock lets the system's functions write, but not a writer that wants the file to itself.
    store.WriteString("k", "v");
    const UniqueKernelHandle otherWriter(::CreateFileA(kFile, GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                       OPEN_EXISTING, 0, nullptr));

    store.SetSection("B");
    EXPECT_THAT([&] { store.WriteSectionLines({"plain"}); }, test::Raises(IDS_ERR_REG_ACCESS));
}

} // namespace
