#include "NetworkPageFixture.h"
#include "support/Files.h"

namespace
{

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class ZkNetServerPage : public NetworkPageFixture<PageBits::ZkNetServer>
{
protected:
    const Ids kButtons{IDC_LIST_ADD, IDC_LIST_DELETE, IDC_LIST_MODIFY};

    static void StoreFile(const std::string& code, const std::string& path)
    {
        (kServedFiles / code).Set("ServerFile", path).Set("RefreshTime", 60).Set("Timeout", 10).Set("Selection", 7);
    }

    /// The values of a file with the timing that StoreFile gives, which the page also gives a new one, as Dump lists
    /// them.
    static Values Stored(const std::string& code, const std::string& path)
    {
        return {{code + "\\ServerFile", path},
                {code + "\\RefreshTime", "dword:60"},
                {code + "\\Timeout", "dword:10"},
                {code + "\\Selection", "dword:7"}};
    }
};

TEST_F(ZkNetServerPage, StoresWhatWasAddedAndShowsItAgain)
{
    const std::string path = PutFile("net files\\zknet.dat");
    {
        const Session sheet = Show();
        EXPECT_THAT(Enabled(sheet, kButtons), IsEmpty());
        sheet[IDC_SERVED_CODE].Type("0x10:0x20");
        sheet[IDC_SERVED_BROWSE].Click();
        EXPECT_EQ(OfferedFileName(), "zknet.dat");
        AnswerFileDialog(path);
        sheet[IDC_SERVED_REFRESH_TIME].Type("60000");
        sheet[IDC_SERVED_SELECTION].Type("4294967295");
        EXPECT_FALSE(sheet[kApplyButton].IsEnabled());

        sheet[IDC_LIST_ADD].Click();
        EXPECT_THAT(Enabled(sheet, kButtons), ElementsAre(IDC_LIST_DELETE, IDC_LIST_MODIFY));
        EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
        sheet[IDC_ZKNET_ACTIVE].Check(false);
        EXPECT_THAT(Enabled(sheet, {IDC_ZKNET_LIST, IDC_SERVED_FILE, IDC_LIST_DELETE, IDC_SERVED_BROWSE}), IsEmpty());
        CloseWithOk(sheet);
    }
    EXPECT_EQ(kServerOptions.Number("ZkNet"), 0u);
    EXPECT_EQ(kServedFiles.Dump(), (Values{{"16:32\\ServerFile", path},
                                           {"16:32\\RefreshTime", "dword:60000"},
                                           {"16:32\\Selection", "dword:4294967295"}}));

    const Session sheet = Show();
    EXPECT_FALSE(sheet[IDC_ZKNET_ACTIVE].IsChecked());
    EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(), ElementsAre("16:32\t" + path, "\t60000\t10000\t4294967295"));
}

TEST_F(ZkNetServerPage, TreatsTwoLinesAsOneEntry)
{
    StoreFile("1:1", "a.dat");
    StoreFile("2:2", "b.dat");
    StoreFile("3:3", "c.dat");
    const Session sheet = Show();
    const Window list = sheet[IDC_ZKNET_LIST];

    list.Select(3);
    EXPECT_THAT(list.Selection(), ElementsAre("2:2\tb.dat", "\t60\t10\t7"));
    sheet[IDC_SERVED_CODE].Type("3:3");
    EXPECT_THAT(Enabled(sheet, kButtons), ElementsAre(IDC_LIST_DELETE));
    sheet[IDC_SERVED_CODE].Type("9:9");
    sheet[IDC_SERVED_TIMEOUT].Type("20");
    sheet[IDC_LIST_MODIFY].Click();

    list.Focus();
    list.Press(VK_DOWN);
    list.Press(VK_DOWN);
    EXPECT_THAT(list.Selection(), ElementsAre("3:3\tc.dat", "\t60\t10\t7"));
    sheet[IDC_LIST_DELETE].Click();
    EXPECT_THAT(list.Items(), ElementsAre("1:1\ta.dat", "\t60\t10\t7", "9:9\tb.dat", "\t60\t20\t7"));
    EXPECT_EQ(sheet[IDC_SERVED_CODE].Text(), "9:9");

    sheet[IDC_LIST_DELETE].Click();
    sheet[IDC_LIST_DELETE].Click();
    EXPECT_EQ(sheet[IDC_SERVED_CODE].Text() + sheet[IDC_SERVED_TIMEOUT].Text(), "");
    EXPECT_THAT(Enabled(sheet, kButtons), IsEmpty());

    sheet[IDCANCEL].Click();
    EXPECT_EQ((kServedFiles / "2:2").Text("ServerFile"), "b.dat");
}

TEST_F(ZkNetServerPage, StoresItsEntriesWhateverTheListShows)
{
    StoreFile("1:1", "a.dat");
    const Session sheet = Show();
    // Any program can change what a list shows, and leave an entry's second line short.
    sheet[IDC_ZKNET_LIST].Handle().SendMessage(LB_INSERTSTRING, 1, "\t30");
    sheet[IDC_SERVED_CODE].Type("2:2");
    sheet[IDC_LIST_ADD].Click();
    CloseWithOk(sheet);

    EXPECT_EQ(kServedFiles.Dump(), (Values{{"1:1\\ServerFile", "a.dat"},
                                           {"1:1\\RefreshTime", "dword:60"},
                                           {"1:1\\Timeout", "dword:10"},
                                           {"1:1\\Selection", "dword:7"},
                                           {"2:2\\ServerFile", "a.dat"},
                                           {"2:2\\RefreshTime", "dword:60"},
                                           {"2:2\\Timeout", "dword:10"},
                                           {"2:2\\Selection", "dword:7"}}));
}

TEST_F(ZkNetServerPage, StoresTheTimeoutThatItCorrectedOnLoading)
{
    StoreFile("1:1", "a.dat");
    (kServedFiles / "2:2").Set("ServerFile", "b.dat").Set("RefreshTime", 60000).Set("Timeout", 2999);
    const Session sheet = Show();
    EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("value too small!"));
    EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(),
                ElementsAre("1:1\ta.dat", "\t60\t10\t7", "2:2\tb.dat", "\t60000\t3000\t4294967295"));
    CloseWithOk(sheet);

    EXPECT_EQ((kServedFiles / "2:2").Number("Timeout"), 3000u);
    EXPECT_EQ((kServedFiles / "1:1").Number("Timeout"), 10u);
}

TEST_F(ZkNetServerPage, PointsAtAMalformedField)
{
    StoreFile("5:7", "a.dat");
    const Session sheet = Show();
    const struct
    {
        UINT field;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_SERVED_CODE, "5", "2023"},
        {IDC_SERVED_FILE, "*.dat", "1016"},
        {IDC_SERVED_FILE, "c:", "2019"},
        {IDC_SERVED_REFRESH_TIME, "x", "2021"},
        {IDC_SERVED_TIMEOUT, "2", "value too small!"},
        {IDC_SERVED_TIMEOUT, "250", "too big!"},
        {IDC_SERVED_SELECTION, "4294967296", "ZkNet Selection Code!"},
    };
    for (const auto& [field, text, message] : cases)
    {
        sheet[field].Type(text);
        EXPECT_THAT(Enabled(sheet, kButtons), ElementsAre(IDC_LIST_DELETE));
        sheet[IDC_ZKNET_ACTIVE].Focus();
        Force(sheet, IDC_LIST_MODIFY);
        ExpectComplaint(sheet, message, field);
        EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(), ElementsAre("5:7\ta.dat", "\t60\t10\t7"));
        sheet[IDC_ZKNET_LIST].Select(0);
    }
}

TEST_F(ZkNetServerPage, LosesNoFileStoredUnderTwoSpellingsOfItsCode)
{
    StoreFile("0x10:0x20", "hex.dat");
    StoreFile("16:32", "decimal.dat");
    const Values stored = kServedFiles.Dump();
    {
        const Session sheet = Show();
        EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(),
                    ElementsAre("16:32\thex.dat", "\t60\t10\t7", "16:32\tdecimal.dat", "\t60\t10\t7"));
        CloseWithOk(sheet);
    }
    EXPECT_EQ(kServedFiles.Dump(), stored);

    {
        const Session sheet = Show();
        sheet[IDC_SERVED_CODE].Type("1:1");
        sheet[IDC_LIST_ADD].Click();
        CloseWithOk(sheet);
    }
    Values added = stored;
    added.merge(Stored("1:1", "hex.dat"));
    EXPECT_EQ(kServedFiles.Dump(), added);

    const Session sheet = Show();
    sheet[IDC_ZKNET_LIST].Select(0);
    sheet[IDC_LIST_DELETE].Click();
    CloseWithOk(sheet);
    EXPECT_EQ((kServedFiles / "1:1").Text("ServerFile"), "hex.dat");
    EXPECT_EQ((kServedFiles / "16:32").Text("ServerFile"), "decimal.dat");
    EXPECT_FALSE((kServedFiles / "0x10:0x20").Exists());
}

// Two files whose codes differ only in their spelling cannot both be stored under the code, and the user can neither
// add nor make such a file: they keep their sections, while every other file is stored as the list shows it.
TEST_F(ZkNetServerPage, StoresTheOtherFilesBesideTwoSpellingsOfACode)
{
    StoreFile("0x10:0x20", "hex.dat");
    StoreFile("16:32", "decimal.dat");
    (kServedFiles / "2:2")
        .Set("ServerFile", "b.dat")
        .Set("RefreshTime", 60000)
        .Set("Timeout", 2999)
        .Set("Selection", 7);
    const Values stored = kServedFiles.Dump();
    Values corrected = stored;
    corrected["2:2\\Timeout"] = "dword:3000";
    Values edited = corrected;
    edited.merge(Stored("1:1", "hex.dat"));
    const auto edit = [](const Session& sheet) {
        sheet[IDC_SERVED_CODE].Type("1:1");
        sheet[IDC_LIST_ADD].Click();
    };
    const struct
    {
        const char* name;
        std::function<void(const Session&)> act;
        DWORD rights;
        const Values& expected;
    } cases[] = {
        {"not writable", [](const Session&) {}, KEY_READ, stored},
        {"corrected on loading", [](const Session&) {}, KEY_ALL_ACCESS, corrected},
        {"edited, then made inactive",
         [&](const Session& sheet) {
             edit(sheet);
             sheet[IDC_ZKNET_ACTIVE].Check(false);
         },
         KEY_ALL_ACCESS, edited},
    };
    for (const auto& [name, act, rights, expected] : cases)
    {
        (kServedFiles / "2:2").Set("Timeout", 2999);
        {
            const auto restricted = kServedFiles.Restrict(rights);
            const Session sheet = Show();
            EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("value too small!")) << name;
            act(sheet);
            CloseWithOk(sheet);
        }
        EXPECT_EQ(kServedFiles.Dump(), expected) << name;
    }
    EXPECT_EQ(kServerOptions.Number("ZkNet"), 0u);
}

TEST_F(ZkNetServerPage, KeepsTheFilesThatItCannotReadThroughEdits)
{
    StoreFile("1:1", "a.dat");
    StoreFile("2:2", "b.dat");
    StoreFile("m3:3", "lower.dat");
    StoreFile("4:4", "unread.dat");
    SetUnreadable(kServedFiles / "4:4", "ServerFile");
    const Values unread = (kServedFiles / "4:4").Dump();
    for (const char* added : {"5:5", "6:6"})
    {
        const Session sheet = Show();
        EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("Firmcode/Usercode!"));
        EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("Firmcode/Usercode!"));
        sheet[IDC_ZKNET_LIST].Select(2);
        sheet[IDC_LIST_DELETE].Click();
        sheet[IDC_SERVED_CODE].Type(added);
        sheet[IDC_LIST_ADD].Click();
        CloseWithOk(sheet);
    }
    EXPECT_EQ((kServedFiles / "1:1").Text("ServerFile"), "a.dat");
    EXPECT_EQ((kServedFiles / "6:6").Text("ServerFile"), "a.dat");
    EXPECT_EQ((kServedFiles / "m3:3").Text("ServerFile"), "lower.dat");
    EXPECT_EQ((kServedFiles / "4:4").Dump(), unread);
    EXPECT_FALSE((kServedFiles / "2:2").Exists());
    EXPECT_FALSE((kServedFiles / "5:5").Exists());

    // A key without a file cannot be read either.
    (kServedFiles / "7:7").Create();
    const Session sheet = Show();
    for (int message = 0; message < 3; ++message)
        EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("Firmcode/Usercode!"));
    EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(), ElementsAre("1:1\ta.dat", "\t60\t10\t7", "6:6\ta.dat", "\t60\t10\t7"));
}

// A file that could not be read keeps its section, and so does a file that another spelling of its code brought in.
// Nor can a file that the user has made take the place of one that could not be read: OK is refused, and the file is
// shown for the user to mend, even while the server is to be inactive.
TEST_F(ZkNetServerPage, WritesNoFileOverOneThatItCouldNotRead)
{
    const auto store = [] {
        StoreFile("0x4:0x4", "hex.dat");
        StoreFile("4:4", "unread.dat");
        SetUnreadable(kServedFiles / "4:4", "ServerFile");
    };
    store();
    const Values stored = kServedFiles.Dump();
    {
        const Session sheet = Show();
        EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("Firmcode/Usercode!"));
        sheet[IDC_SERVED_CODE].Type("1:1");
        sheet[IDC_LIST_ADD].Click();
        CloseWithOk(sheet);
    }
    Values added = stored;
    added.merge(Stored("1:1", "hex.dat"));
    EXPECT_EQ(kServedFiles.Dump(), added);
    Values mended = added;
    std::erase_if(mended, [](const auto& value) { return value.first.starts_with("0x4:0x4\\"); });
    mended.merge(Stored("5:5", "new.dat"));

    const auto readd = [](const Session& sheet) {
        sheet[IDC_ZKNET_LIST].Select(0);
        sheet[IDC_LIST_DELETE].Click();
        sheet[IDC_SERVED_CODE].Type("4:4");
        sheet[IDC_SERVED_FILE].Type("new.dat");
        sheet[IDC_LIST_ADD].Click();
    };
    const struct
    {
        const char* name;
        std::function<void(const Session&)> act;
    } cases[] = {
        {"modified",
         [](const Session& sheet) {
             sheet[IDC_ZKNET_LIST].Select(0);
             sheet[IDC_SERVED_FILE].Type("new.dat");
             sheet[IDC_LIST_MODIFY].Click();
         }},
        {"deleted and added again", readd},
        {"added again, then made inactive",
         [&](const Session& sheet) {
             readd(sheet);
             sheet[IDC_ZKNET_ACTIVE].Check(false);
         }},
    };
    for (const auto& [name, act] : cases)
    {
        kServedFiles.Delete();
        store();
        StoreFile("1:1", "hex.dat");
        ASSERT_EQ(kServedFiles.Dump(), added) << name;
        const Session sheet = Show();
        AnswerMessageBox();
        EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(),
                    ElementsAre("4:4\thex.dat", "\t60\t10\t7", "1:1\thex.dat", "\t60\t10\t7"))
            << name;
        act(sheet);
        const bool isActive = sheet[IDC_ZKNET_ACTIVE].IsChecked();
        sheet[IDOK].Click();
        ExpectComplaint(sheet, "Error reading the ZkNet Firmcode/Usercode!", IDC_SERVED_CODE);
        EXPECT_THAT(sheet[IDC_ZKNET_LIST].Selection(), ElementsAre("4:4\tnew.dat", "\t60\t10\t7")) << name;
        EXPECT_EQ(sheet[IDC_ZKNET_ACTIVE].IsChecked(), isActive) << name;
        EXPECT_TRUE(sheet[kApplyButton].IsEnabled()) << name;
        EXPECT_EQ(kServedFiles.Dump(), added) << name;

        sheet[IDC_SERVED_CODE].Type("5:5");
        sheet[IDC_LIST_MODIFY].Click();
        // Once stored, the files of an inactive server are out of reach again.
        sheet[kApplyButton].Click();
        EXPECT_EQ(sheet[IDC_ZKNET_LIST].IsEnabled(), isActive) << name;
        EXPECT_EQ(sheet[IDC_SERVED_CODE].IsEnabled(), isActive) << name;
        CloseWithOk(sheet);
        EXPECT_EQ(kServedFiles.Dump(), mended) << name;
        EXPECT_EQ(kServerOptions.Number("ZkNet"), isActive ? 1u : 0u) << name;
    }
}

// Another program stores a file of the code that the user adds once the page has loaded. OK is then refused before the
// page writes anything, and Cancel leaves the settings as they were.
TEST_F(ZkNetServerPage, WritesNothingWhenItsFilesAreRefused)
{
    StoreFile("1:1", "a.dat");
    kServerOptions.Set("ZkNet", 1);
    const Session sheet = Show();
    sheet[IDC_SERVED_CODE].Type("5:5");
    sheet[IDC_LIST_ADD].Click();
    sheet[IDC_ZKNET_ACTIVE].Check(false);
    StoreFile("5:5", "another program's.dat");
    const Values stored = MachineKey().Dump();

    sheet[IDOK].Click();
    EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr("item contains bad data \"5:5\""));
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
    EXPECT_EQ(MachineKey().Dump(), stored);

    sheet[IDCANCEL].Click();
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(MachineKey().Dump(), stored);
}

TEST_F(ZkNetServerPage, ShowsAReaderEverythingDisabled)
{
    StoreFile("5:7", "a.dat");
    kServerOptions.Create();
    MachineKey("Server").MakeReadOnly();

    const Session sheet = Show();

    EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(), ElementsAre("5:7\ta.dat", "\t60\t10\t7"));
    EXPECT_FALSE(IsEditable(sheet));
    ExpectOkToChangeNothing(sheet);
}

} // namespace
