#include "NetworkPageFixture.h"
#include "support/ContainerBuilder.h"

namespace
{

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ZkLanServerPage = NetworkPageFixture<PageBits::ZkLanServer>;

TEST_F(ZkLanServerPage, StoresClustersFilesAndOptions)
{
    kClusters.Set("10:5", "plain");
    kBlmFiles.Set("Any", "old.dxb").Set("File7", "kept.dxb");
    const Session sheet = Show();
    EXPECT_FALSE(sheet[kApplyButton].IsEnabled());

    const Ids clusterButtons{IDC_CLUSTER_ADD, IDC_CLUSTER_MODIFY};
    EXPECT_THAT(Enabled(sheet, clusterButtons), ElementsAre(IDC_CLUSTER_MODIFY));
    sheet[IDC_CLUSTER_CODE].Type("M0xA:5");
    sheet[IDC_CLUSTER_NAME].Type("");
    EXPECT_THAT(Enabled(sheet, clusterButtons), IsEmpty());
    sheet[IDC_CLUSTER_NAME].Type("marked");
    sheet[IDC_CLUSTER_ADD].Click();

    sheet[IDC_BLM_DELETE].Click();
    EXPECT_FALSE(sheet[IDC_BLM_ADD].IsEnabled());
    sheet[IDC_BLM_PATH].Type("C:/my files/a|b");
    sheet[IDC_BLM_ADD].Click();

    sheet[IDC_ACCESS_WDB].Check(false);
    sheet[IDC_ZKLAN_ACTIVE].Check(false);
    EXPECT_THAT(Enabled(sheet, {IDC_ACCESS_WDB, IDC_NO_BOX_PROGRAMMING, IDC_ZKLAN_TIME_OUT}), IsEmpty());
    sheet[IDC_ZKLAN_ACTIVE].Check();
    sheet[IDC_ZKLAN_TIME_OUT].Type("30");
    CloseWithOk(sheet);

    EXPECT_EQ(kClusters.Dump(), (Values{{"10:5", "plain"}, {"M10:5", "marked"}}));
    EXPECT_EQ(kBlmFiles.Dump(), (Values{{"File1", "kept.dxb"}, {"File2", "C:\\my files\\a"}}));
    EXPECT_EQ(
        kServerOptions.Dump(),
        (Values{
            {"ZkLAN", "dword:1"}, {"AccessWdb", "dword:0"}, {"NoBoxPgm", "dword:1"}, {"ZkLanTimeOut", "dword:30"}}));
}

TEST_F(ZkLanServerPage, PointsAtAMalformedField)
{
    kClusters.Set("10:5", "plain");
    kBlmFiles.Set("File1", "a.dxb");
    const Session sheet = Show();
    const struct
    {
        UINT field;
        const char* text;
        UINT button;
        const char* message;
    } cases[] = {
        {IDC_CLUSTER_CODE, "5", IDC_CLUSTER_ADD, "Error reading the ZkNet Firmcode/Usercode!"},
        {IDC_CLUSTER_CODE, "10:5 x", IDC_CLUSTER_MODIFY, "Error reading the ZkNet Firmcode/Usercode!"},
        {IDC_BLM_PATH, "*.dxb", IDC_BLM_ADD, "1016"},
        {IDC_BLM_PATH, "\"c:\"", IDC_BLM_MODIFY, "2019"},
    };
    for (const auto& [field, text, button, message] : cases)
    {
        sheet[field].Type(text);
        sheet[IDC_ZKLAN_ACTIVE].Focus();
        Force(sheet, button);
        ExpectComplaint(sheet, message, field);
        EXPECT_THAT(sheet[IDC_CLUSTER_LIST].Items(), ElementsAre("10:5\tplain"));
        EXPECT_THAT(sheet[IDC_BLM_LIST].Items(), ElementsAre("a.dxb"));
        EXPECT_FALSE(sheet[kApplyButton].IsEnabled());
        sheet[IDC_CLUSTER_LIST].Select(0);
        sheet[IDC_BLM_LIST].Select(0);
    }
}

TEST_F(ZkLanServerPage, IsNotHeldUpByATimeOutThatIsSwitchedOff)
{
    kServerOptions.Set("ZkLAN", 0).Set("ZkLanTimeOut", 40000);
    {
        const Session sheet = Show();
        EXPECT_FALSE(sheet[IDC_ZKLAN_TIME_OUT].IsEnabled());
        sheet[IDC_CLUSTER_CODE].Type("1:2");
        sheet[IDC_CLUSTER_NAME].Type("new");
        sheet[IDC_CLUSTER_ADD].Click();
        CloseWithOk(sheet);
    }
    EXPECT_EQ(kClusters.Dump(), (Values{{"1:2", "new"}}));

    const Session sheet = Show();
    sheet[IDC_ZKLAN_ACTIVE].Check();
    sheet[IDC_ZKLAN_TIME_OUT].Type("abc");
    sheet[IDC_ZKLAN_ACTIVE].Check(false);
    CloseWithOk(sheet);
    EXPECT_EQ(kServerOptions.Number("ZkLanTimeOut"), 40000u);
    EXPECT_EQ(kServerOptions.Number("ZkLAN"), 0u);
}

// A cluster whose code, written in decimal, would take the name of another one keeps the name it is stored under, as
// long as it is as it was loaded: it keeps no edit of the others from being stored.
TEST_F(ZkLanServerPage, StoresAnEditBesideAClusterThatCannotBeWrittenInDecimal)
{
    const struct
    {
        const char* name;
        std::function<void()> store;
        std::vector<std::string> rows;
        int messages;
        int mended; ///< The row whose code the user changes to 17:5, which lets the other be written in decimal.
        Values stored;
    } cases[] = {
        {"two spellings of a code",
         [] { kClusters.Set("0x10:5", "hex").Set("16:5", "decimal"); },
         {"16:5\thex", "16:5\tdecimal"},
         0,
         1,
         Values{{"1:1", "new"}, {"16:5", "hex"}, {"17:5", "decimal"}}},
        {"hexadecimal beside unreadable",
         [] {
             kClusters.Set("0x3:0x3", "hex");
             SetUnreadable(kClusters, "3:3");
         },
         {"3:3\thex"},
         1,
         0,
         Values{{"1:1", "new"}, {"17:5", "hex"}, {"3:3", "hex:3F"}}},
    };
    for (const auto& [name, store, rows, messages, mended, stored] : cases)
    {
        store();
        const Values before = kClusters.Dump();
        const auto answerMessages = [&] {
            for (int message = 0; message < messages; ++message)
                EXPECT_THAT(AnswerMessageBox(), HasSubstr("Firmcode/Usercode!")) << name;
        };
        {
            const Session sheet = Show();
            answerMessages();
            EXPECT_THAT(sheet[IDC_CLUSTER_LIST].Items(), testing::ElementsAreArray(rows)) << name;
            sheet[IDC_CLUSTER_CODE].Type("1:1");
            sheet[IDC_CLUSTER_NAME].Type("new");
            sheet[IDC_CLUSTER_ADD].Click();
            sheet[IDC_BLM_PATH].Type("a.dxb");
            sheet[IDC_BLM_ADD].Click();
            CloseWithOk(sheet);
        }
        Values added = before;
        added.emplace("1:1", "new");
        EXPECT_EQ(kClusters.Dump(), added) << name;
        EXPECT_EQ(kBlmFiles.Dump(), (Values{{"File1", "a.dxb"}})) << name;

        const Session sheet = Show();
        answerMessages();
        sheet[IDC_CLUSTER_LIST].Select(mended);
        sheet[IDC_CLUSTER_CODE].Type("17:5");
        sheet[IDC_CLUSTER_MODIFY].Click();
        CloseWithOk(sheet);
        EXPECT_EQ(kClusters.Dump(), stored) << name;
        kClusters.Delete();
        kBlmFiles.Delete();
    }
}

TEST_F(ZkLanServerPage, KeepsTheClustersThatItCannotReadThroughEdits)
{
    kClusters.Set("1:1", "one").Set("2:2", "two").Set("m10:5", "lower");
    SetUnreadable(kClusters, "3:3");
    const Values unread{{"3:3", "hex:3F"}, {"m10:5", "lower"}};
    for (const char* added : {"4:4", "5:5"})
    {
        const Session sheet = Show();
        EXPECT_THAT(AnswerMessageBox(), HasSubstr("Firmcode/Usercode!"));
        EXPECT_THAT(AnswerMessageBox(), HasSubstr("Firmcode/Usercode!"));
        sheet[IDC_CLUSTER_LIST].Select(1);
        sheet[IDC_CLUSTER_DELETE].Click();
        sheet[IDC_CLUSTER_CODE].Type(added);
        sheet[IDC_CLUSTER_ADD].Click();
        CloseWithOk(sheet);
    }
    Values expected = unread;
    expected.merge(Values{{"1:1", "one"}, {"5:5", "one"}});
    EXPECT_EQ(kClusters.Dump(), expected);
}

// The registry compares value names without case, and a cluster stored under another spelling of a code is written in
// decimal: a cluster that the user has added or changed and that would so write over one that could not be read is
// the user's to mend.
TEST_F(ZkLanServerPage, WritesNoClusterOverOneThatItCouldNotRead)
{
    const struct
    {
        const char* name;
        std::function<void()> store;
        std::function<void(const Session&)> edit;
        const char* selected;
        Values stored;
    } cases[] = {
        {"added in upper case", [] { kClusters.Set("m3:3", "lower"); },
         [](const Session& sheet) {
             sheet[IDC_CLUSTER_CODE].Type("M3:3");
             sheet[IDC_CLUSTER_NAME].Type("new");
             sheet[IDC_CLUSTER_ADD].Click();
         },
         "M3:3\tnew", Values{{"m3:3", "lower"}, {"7:7", "new"}}},
        {"hexadecimal renamed beside unreadable",
         [] {
             kClusters.Set("0x3:0x3", "hex");
             SetUnreadable(kClusters, "3:3");
         },
         [](const Session& sheet) {
             sheet[IDC_CLUSTER_LIST].Select(0);
             sheet[IDC_CLUSTER_NAME].Type("new");
             sheet[IDC_CLUSTER_MODIFY].Click();
         },
         "3:3\tnew", Values{{"3:3", "hex:3F"}, {"7:7", "new"}}},
    };
    for (const auto& [name, store, edit, selected, stored] : cases)
    {
        store();
        const Session sheet = Show();
        EXPECT_THAT(AnswerMessageBox(), HasSubstr("Firmcode/Usercode!")) << name;
        const Values before = MachineKey().Dump();
        edit(sheet);
        sheet[IDOK].Click();
        ExpectComplaint(sheet, "Error reading the ZkNet Firmcode/Usercode!", IDC_CLUSTER_CODE);
        EXPECT_THAT(sheet[IDC_CLUSTER_LIST].Selection(), ElementsAre(selected)) << name;
        EXPECT_TRUE(sheet[kApplyButton].IsEnabled()) << name;
        EXPECT_EQ(MachineKey().Dump(), before) << name;

        sheet[IDC_CLUSTER_CODE].Type("7:7");
        sheet[IDC_CLUSTER_MODIFY].Click();
        CloseWithOk(sheet);
        EXPECT_EQ(kClusters.Dump(), stored) << name;
        kClusters.Delete();
    }
}

TEST_F(ZkLanServerPage, KeepsVeryLongStoredTexts)
{
    const Values clusters = kClusters.Set("10:5", std::string(512, 'n')).Dump();
    const Values files = kBlmFiles.Set("File1", std::string(40000, 'p')).Set("File2", "b.dxb").Dump();
    const Session sheet = Show();

    sheet[IDC_BLM_TEST].Click();
    AnswerMessageBox();
    CloseWithOk(sheet);

    EXPECT_EQ(kClusters.Dump(), clusters);
    EXPECT_EQ(kBlmFiles.Dump(), files);
}

TEST_F(ZkLanServerPage, KeepsTheSheetOpenForABadTimeOutAndWritesNothing)
{
    const Session sheet = Show();
    const Values before = MachineKey().Dump();
    sheet[IDC_CLUSTER_CODE].Type("1:1");
    sheet[IDC_CLUSTER_NAME].Type("new");
    sheet[IDC_CLUSTER_ADD].Click();
    sheet[IDC_ACCESS_WDB].Check(false);
    sheet[IDC_ZKLAN_TIME_OUT].Type("30 min");
    sheet.SelectPage("About");

    sheet[IDOK].Click();

    EXPECT_THAT(MessageBoxText(TopDialog().Handle()), HasSubstr("Time Out"));
    ExpectComplaint(sheet, "2022", IDC_ZKLAN_TIME_OUT);
    EXPECT_EQ(sheet.PageCaption(), "Server");
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
    EXPECT_EQ(MachineKey().Dump(), before);
}

// Another program stores a cluster of the code that the user adds once the page has loaded. OK is then refused before
// the page writes anything, and Cancel leaves the settings as they were.
TEST_F(ZkLanServerPage, WritesNothingWhenItsClustersAreRefused)
{
    kClusters.Set("10:5", "plain");
    kBlmFiles.Set("File1", "a.dxb");
    kServerOptions.Set("ZkLAN", 1).Set("AccessWdb", 1).Set("NoBoxPgm", 1).Set("ZkLanTimeOut", 1440);
    Values stored = MachineKey().Dump();
    const Session sheet = Show();
    sheet[IDC_BLM_PATH].Type("b.dxb");
    sheet[IDC_BLM_ADD].Click();
    sheet[IDC_ACCESS_WDB].Check(false);
    sheet[IDC_ZKLAN_TIME_OUT].Type("30");
    sheet[IDC_CLUSTER_CODE].Type("5:5");
    sheet[IDC_CLUSTER_NAME].Type("new");
    sheet[IDC_CLUSTER_ADD].Click();
    kClusters.Set("5:5", "another program's");
    stored.emplace("Server\\03.00\\Cluster\\5:5", "another program's");
    ASSERT_EQ(MachineKey().Dump(), stored);

    sheet[IDOK].Click();
    EXPECT_THAT(AnswerMessageBox(), HasSubstr("item contains bad data \"5:5\""));
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
    EXPECT_EQ(MachineKey().Dump(), stored);

    sheet[IDCANCEL].Click();
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(MachineKey().Dump(), stored);
}

TEST_F(ZkLanServerPage, TestsTheFileInTheField)
{
    const std::string path = ContainerBuilder().Topic(0x4040).WriteTo("licences.dxb");
    const Session sheet = Show();
    EXPECT_FALSE(sheet[IDC_BLM_TEST].IsEnabled());

    sheet[IDC_BLM_LIST].RightClick();
    EXPECT_THAT(Menu::Popup().Items(), ElementsAre("Properties...", "-", "What's This?"));
    Menu::Popup().Choose("Properties...");
    EXPECT_THAT(AnswerMessageBox(), HasSubstr("file specification expected"));

    // The list's own menu must not swallow the next right click.
    sheet[IDC_BLM_BROWSE].RightClick();
    Menu::Popup().Cancel();

    sheet[IDC_BLM_BROWSE].Click();
    EXPECT_EQ(OfferedFileName(), "blm.dxb");
    AnswerFileDialog(path);
    sheet[IDC_BLM_TEST].Click();
    EXPECT_EQ(AnswerMessageBox(), "No errors found.");
}

TEST_F(ZkLanServerPage, ShowsAReaderEverythingDisabled)
{
    kClusters.Set("0x10:5", "plain");
    kBlmFiles.Set("Any", "blm.dxb");
    kServerOptions.Set("ZkLanTimeOut", 40000).MakeReadOnly();

    const Session sheet = Show();

    EXPECT_THAT(sheet[IDC_CLUSTER_LIST].Items(), ElementsAre("16:5\tplain"));
    EXPECT_EQ(sheet[IDC_BLM_PATH].Text(), "blm.dxb");
    EXPECT_FALSE(IsEditable(sheet));
    ExpectOkToChangeNothing(sheet);
}

TEST_F(ZkLanServerPage, DisablesAListThatCannotBeStored)
{
    kClusters.Set("10:5", "plain").MakeReadOnly();

    const Session sheet = Show();

    EXPECT_THAT(Enabled(sheet, {IDC_CLUSTER_LIST, IDC_CLUSTER_NAME, IDC_CLUSTER_DELETE, IDC_BLM_PATH}),
                ElementsAre(IDC_BLM_PATH));
    CloseWithOk(sheet);
}

TEST_F(ZkLanServerPage, WritesNothingAfterAFailedLoad)
{
    SetUnreadable(kBlmFiles.Set("File1", "a.dxb").Set("File3", "c.dxb"), "File2");

    const Session sheet = Show();

    EXPECT_THAT(AnswerMessageBox(), HasSubstr("File2"));
    ExpectOkToChangeNothing(sheet);
}

} // namespace
