#include "NetworkPageFixture.h"
#include "support/Files.h"
#include "support/Simulator.h"

namespace
{

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using zks::api::Ordinal;

// The base comes first, so that the library is there before the applet is loaded.
struct WithSimulator
{
    Simulator simulator{"server atlas\nserver zeus"};
};

class NetworkPage : protected WithSimulator, public NetworkPageFixture<PageBits::Network>
{
protected:
    static void AddServer(const Window& sheet, std::string_view name)
    {
        sheet[IDC_SEARCH_NAME].Type(name);
        sheet[IDC_SEARCH_ADD].Click();
    }

    static void TogglePath(const Window& sheet, int index)
    {
        sheet[IDC_ORDER_LIST].Select(index);
        sheet[IDC_ORDER_LIST].Press(VK_SPACE);
    }
};

TEST_F(NetworkPage, KeepsTheChangesOfBothScopesAndThenTellsTheDriver)
{
    kUserDriver.Set("SubSystem", "Kernel,ZkNet");
    kMachineSearchList.Set("Server1", "old").Set("Server2", "main");
    const Session sheet = Show();
    EXPECT_THAT(Enabled(sheet, {IDC_IP_PORT, IDC_ORDER_UP, IDC_ORDER_DOWN}), ElementsAre(IDC_ORDER_DOWN));
    EXPECT_FALSE(sheet[kApplyButton].IsEnabled());

    sheet[IDC_ORDER_DOWN].Click();
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
    AddServer(sheet, "first");
    AddServer(sheet, "second");
    sheet[IDC_SEARCH_UP].Click();

    sheet[IDC_SCOPE].Select("Machine Specific");
    sheet[IDC_SEARCH_DELETE].Click();
    TogglePath(sheet, 1);
    EXPECT_EQ(sheet[IDC_IP_PORT].Text(), "65535");
    sheet[IDC_IP_PORT_DEFAULT].Click();

    sheet[IDC_SCOPE].Select("User Specific");
    EXPECT_THAT(sheet[IDC_SEARCH_LIST].Items(), ElementsAre("second", "first"));
    CloseWithOk(sheet);

    EXPECT_EQ(kUserDriver.Text("SubSystem"), "ZkNet,Kernel");
    EXPECT_EQ(kUserSearchList.Dump(), (Values{{"Server1", "second"}, {"Server2", "first"}}));
    EXPECT_EQ(kMachineDriver.Text("SubSystem"), "ZkLAN");
    EXPECT_EQ(kMachineSearchList.Dump(), (Values{{"Server1", "main"}}));
    EXPECT_EQ(kIpPort.Number("IpPort"), 22347u);
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 1u);
}

TEST_F(NetworkPage, StoresApplicationFilesWithoutADriverAndLeavesTheUnseenScopeAlone)
{
    simulator.SetScenario("local version=0.0");
    kMachineDriver.Set("SubSystem", "kernel, foo");
    kApplicationFiles.Set("cad", "old.dat");
    const std::string path = PutFile("shared.dat");
    const Session sheet = Show();

    sheet[IDC_APPLICATION_BROWSE].Click();
    AnswerFileDialog(path);
    sheet[IDC_APPLICATION_MODIFY].Click();
    sheet[IDC_APPLICATION_NAME].Type("");
    sheet[IDC_APPLICATION_ADD].Click();
    ExpectComplaint(sheet, "ZkNet application name!", IDC_APPLICATION_NAME);
    sheet[IDC_APPLICATION_NAME].Type("cam");
    sheet[IDC_APPLICATION_ADD].Click();
    CloseWithOk(sheet);

    EXPECT_EQ(kApplicationFiles.Dump(), (Values{{"cad", path}, {"cam", path}}));
    EXPECT_EQ(kMachineDriver.Text("SubSystem"), "kernel, foo");
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 0u);
}

TEST_F(NetworkPage, KeepsAnApplicationWhoseNameHoldsATab)
{
    kApplicationFiles.Set("cad\t2", "cad.dat");
    const Session sheet = Show();
    EXPECT_EQ(sheet[IDC_APPLICATION_NAME].Text(), "cad\t2");
    sheet[IDC_APPLICATION_NAME].Type("cam");
    sheet[IDC_APPLICATION_ADD].Click();
    CloseWithOk(sheet);

    EXPECT_EQ(kApplicationFiles.Dump(), (Values{{"cad\t2", "cad.dat"}, {"cam", "cad.dat"}}));
}

// The registry keeps one value of a name, whatever its case: that of a row, or of a value without one. "cb" cannot be
// read, and so hides "cc" as well.
TEST_F(NetworkPage, RefusesAnApplicationThatAnotherRowHas)
{
    kApplicationFiles.Set("cad", "C:\\a.dat").Set("cam", "C:\\m.dat").Set("cc", "C:\\c.dat");
    SetUnreadable(kApplicationFiles, "cb");
    const Session sheet = Show();
    const Window list = sheet[IDC_ZKNET_LIST];
    const struct
    {
        int row;
        const char* name;
        UINT button;
    } cases[] = {
        {0, "CAD", IDC_APPLICATION_ADD}, {1, "cad", IDC_APPLICATION_ADD}, {1, "Cad", IDC_APPLICATION_MODIFY},
        {0, "CC", IDC_APPLICATION_ADD},  {0, "cB", IDC_APPLICATION_ADD},  {1, "Cc", IDC_APPLICATION_MODIFY},
    };
    for (const auto& [row, name, button] : cases)
    {
        list.Select(row);
        sheet[IDC_APPLICATION_NAME].Type(name);
        sheet[IDC_APPLICATION_FILE].Type("C:\\b.dat");
        sheet[button].Click();
        ExpectComplaint(sheet, "ZkNet application name!", IDC_APPLICATION_NAME);
        EXPECT_THAT(list.Items(), ElementsAre("cad\tC:\\a.dat", "cam\tC:\\m.dat")) << name;
    }

    list.Select(0);
    sheet[IDC_APPLICATION_NAME].Type("CAD");
    sheet[IDC_APPLICATION_FILE].Type("C:\\b.dat");
    sheet[IDC_APPLICATION_MODIFY].Click();
    CloseWithOk(sheet);
    EXPECT_EQ(kApplicationFiles.Dump(),
              (Values{{"CAD", "C:\\b.dat"}, {"cam", "C:\\m.dat"}, {"cb", "hex:3F"}, {"cc", "C:\\c.dat"}}));
}

TEST_F(NetworkPage, RefusesABadPort)
{
    kIpPort.Set("IpPort", "http");
    const Session sheet = Show();
    EXPECT_EQ(AnswerMessageBox(), "IP port address is not valid");
    EXPECT_EQ(sheet[IDC_IP_PORT].Text(), "22347");
    sheet[IDC_SCOPE].Select("Machine Specific");

    sheet[IDC_IP_PORT].Type("");
    sheet.SelectPage("About");
    ExpectComplaint(sheet, "IP port address is not valid", IDC_IP_PORT);

    sheet[IDC_IP_PORT].Type("65536");
    AddServer(sheet, "atlas");
    sheet.SelectPage("About");
    sheet[IDOK].Click();
    ExpectComplaint(sheet, "2005", IDC_IP_PORT);
    EXPECT_EQ(kIpPort.Text("IpPort"), "http");
    EXPECT_EQ(kMachineSearchList.Dump(), Values());
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 0u);

    sheet[IDC_IP_PORT].Type("80");
    CloseWithOk(sheet);
    EXPECT_EQ(kIpPort.Number("IpPort"), 80u);
    EXPECT_EQ(kMachineSearchList.Dump(), (Values{{"Server1", "atlas"}}));
}

// A port is taken from a field that the user leaves only when its whole text is one.
TEST_F(NetworkPage, NeitherChecksNorWritesAPortThatItDoesNotShow)
{
    // Typed a key at a time: "65536" goes through "6553", and "6" is what clearing "65535" goes through.
    const struct
    {
        std::optional<std::string_view> typed;
        DWORD stored;
    } cases[] = {{std::nullopt, 70000}, {"", 70000}, {"65536", 70000}, {"6", 6}};
    for (const auto& [typed, stored] : cases)
    {
        const std::string trial(typed.value_or("(not shown)"));
        kIpPort.Set("IpPort", 70000);
        const Session sheet = Show();
        if (typed)
        {
            sheet[IDC_SCOPE].Select("Machine Specific");
            sheet[IDC_IP_PORT].Type(*typed);
            sheet[IDC_SCOPE].Select("User Specific");
        }
        AddServer(sheet, "atlas");

        sheet.SelectPage("About");
        EXPECT_EQ(sheet.PageCaption(), "About") << trial;
        CloseWithOk(sheet);
        EXPECT_EQ(kIpPort.Number("IpPort"), stored) << trial;
        EXPECT_EQ(kUserSearchList.Text("Server1"), "atlas") << trial;
    }
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 4u);
}

TEST_F(NetworkPage, SavesTheUsersSettingsBesideAReadOnlyMachine)
{
    kMachineDriver.Set("SubSystem", "unknown").MakeReadOnly();
    kMachineSearchList.Set("Server1", "").Set("Server2", "a").Set("Server3", "b").MakeReadOnly();
    kIpPort.Set("IpPort", 70000).MakeReadOnly();
    const Session sheet = Show();
    AddServer(sheet, "first");
    AddServer(sheet, "second");

    sheet[IDC_SCOPE].Select("Machine Specific");
    EXPECT_THAT(sheet[IDC_SEARCH_LIST].Items(), ElementsAre("a", "b"));
    EXPECT_THAT(Enabled(sheet, {IDC_ORDER_LIST, IDC_ORDER_UP, IDC_ORDER_DOWN, IDC_IP_PORT, IDC_IP_PORT_DEFAULT,
                                IDC_SEARCH_LIST, IDC_SEARCH_NAME, IDC_SEARCH_UP, IDC_SEARCH_DOWN, IDC_SEARCH_ADD,
                                IDC_SEARCH_DELETE, IDC_SEARCH_MODIFY, IDC_SEARCH_BROWSE}),
                IsEmpty());

    sheet[IDC_SCOPE].Select("User Specific");
    sheet[IDC_SEARCH_DOWN].Click();
    TogglePath(sheet, 0);
    ExpectOkToChangeNothing(sheet);
    EXPECT_EQ(kUserSearchList.Text("Server1"), "second");
    EXPECT_EQ(kUserDriver.Text("SubSystem"), "Kernel");
}

// The numbered search list cannot keep apart what it did not read, so it is written only as it is stored: OK after an
// edit is refused, naming the server that could not be read, until the list is as it was read again.
TEST_F(NetworkPage, KeepsAListThatWasCutShortAsItIsStored)
{
    SetUnreadable(kUserSearchList.Set("Server1", "a").Set("Server3", "c"), "Server2");
    SetUnreadable(kApplicationFiles.Set("a", "a.dat").Set("c", "c.dat"), "b");
    const Values before = UserKey("Network").Dump();
    const Values servers = kUserSearchList.Dump();
    const Session sheet = Show();
    EXPECT_THAT(sheet[IDC_ZKNET_LIST].Items(), ElementsAre("a\ta.dat"));

    sheet[IDC_APPLICATION_BROWSE].Click();
    AnswerFileDialog(PutFile("only browsed.dat"));
    sheet[kApplyButton].Click();
    EXPECT_EQ(UserKey("Network").Dump(), before);

    AddServer(sheet, "b");
    sheet[IDC_SCOPE].Select("Machine Specific");
    sheet[IDC_APPLICATION_DELETE].Click();
    sheet[IDOK].Click();
    EXPECT_THAT(AnswerMessageBox(), HasSubstr("item contains bad data \"Server2\""));
    EXPECT_EQ(sheet[IDC_SCOPE].Text(), "User Specific");
    EXPECT_TRUE(sheet[IDC_SEARCH_LIST].HasFocus());
    EXPECT_THAT(sheet[IDC_SEARCH_LIST].Items(), ElementsAre("a", "b"));
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
    EXPECT_EQ(UserKey("Network").Dump(), before);

    sheet[IDC_SEARCH_LIST].Select("b");
    sheet[IDC_SEARCH_DELETE].Click();
    CloseWithOk(sheet);
    EXPECT_EQ(kUserSearchList.Dump(), servers);
    EXPECT_EQ(kApplicationFiles.Dump(), (Values{{"b", "hex:3F"}, {"c", "c.dat"}}));
}

// Another program stores an application of the name that the user adds once the page has loaded. OK is then refused
// before the page writes anything or tells the driver, and Cancel leaves the settings as they were.
TEST_F(NetworkPage, WritesNothingWhenItsApplicationsAreRefused)
{
    kUserDriver.Set("SubSystem", "Kernel,ZkNet");
    kUserSearchList.Set("Server1", "old");
    kApplicationFiles.Set("cad", "cad.dat");
    kIpPort.Set("IpPort", 80);
    const Values machine = MachineKey().Dump();
    Values user = UserKey().Dump();
    const Session sheet = Show();
    sheet[IDC_ORDER_DOWN].Click();
    AddServer(sheet, "new");
    sheet[IDC_SCOPE].Select("Machine Specific");
    TogglePath(sheet, 1);
    AddServer(sheet, "machine");
    sheet[IDC_IP_PORT_DEFAULT].Click();
    sheet[IDC_APPLICATION_NAME].Type("cam");
    sheet[IDC_APPLICATION_FILE].Type("cam.dat");
    sheet[IDC_APPLICATION_ADD].Click();
    kApplicationFiles.Set("CAM", "another program's.dat");
    user.emplace("Network\\03.00\\ZkNetAccess\\CAM", "another program's.dat");
    ASSERT_EQ(UserKey().Dump(), user);
    ASSERT_EQ(MachineKey().Dump(), machine);

    sheet[IDOK].Click();
    EXPECT_THAT(AnswerMessageBox(), HasSubstr("item contains bad data \"CAM\""));
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
    EXPECT_EQ(UserKey().Dump(), user);
    EXPECT_EQ(MachineKey().Dump(), machine);
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 0u);

    sheet[IDCANCEL].Click();
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(UserKey().Dump(), user);
    EXPECT_EQ(MachineKey().Dump(), machine);
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 0u);
}

TEST_F(NetworkPage, StaysOpenAndModifiedWhenAWriteFails)
{
    const Session sheet = Show();
    sheet[IDC_APPLICATION_NAME].Handle().SetWindowText(std::string(20000, 'x'));
    sheet[IDC_APPLICATION_FILE].Type("a.dat");
    sheet[IDC_APPLICATION_ADD].Click();

    sheet[IDOK].Click();

    EXPECT_THAT(AnswerMessageBox(), testing::AllOf(HasSubstr("1140"), testing::SizeIs(testing::Lt(1000))));
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());
}

TEST_F(NetworkPage, SearchesAgainOnlyWhenAsked)
{
    const Session sheet = Show();
    sheet[IDC_SEARCH_BROWSE].Click();
    const std::size_t searches = simulator.CallCount(Ordinal::EnumServers2);
    TopDialog()[IDC_FOUND_LIST].Select("atlas");
    TopDialog()[IDCANCEL].Click();
    sheet[IDC_SEARCH_BROWSE].Click();
    TopDialog()[IDC_FOUND_LIST].Select("zeus");
    TopDialog().Close();
    EXPECT_THAT(sheet[IDC_SEARCH_LIST].Items(), IsEmpty());
    EXPECT_FALSE(sheet[kApplyButton].IsEnabled());
    EXPECT_EQ(simulator.CallCount(Ordinal::EnumServers2), searches);

    sheet[IDC_SEARCH_BROWSE].Click();
    TopDialog()[IDC_FOUND_SCAN].Click();
    EXPECT_GT(simulator.CallCount(Ordinal::EnumServers2), searches);
    TopDialog()[IDCANCEL].Click();
}

TEST_F(NetworkPage, ReportsADriverThatRefusesButCloses)
{
    simulator.SetScenario("fail ControlSystem2 error=7");
    const Session sheet = Show();
    AddServer(sheet, "atlas");

    sheet[IDOK].Click();
    AnswerMessageBox();

    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(kUserSearchList.Text("Server1"), "atlas");
}

TEST_F(NetworkPage, TakesAServerFromTheSearchWhichOutlivesAnError)
{
    const Session sheet = Show();
    sheet[IDC_SEARCH_BROWSE].Click();
    const Window search = TopDialog();
    EXPECT_THAT(search[IDC_FOUND_LIST].Items(), ElementsAre("atlas", "zeus"));
    EXPECT_FALSE(search[IDC_FOUND_SELECT].IsEnabled());

    simulator.SetScenario("fail EnumServers2 error=7");
    search[IDC_FOUND_SCAN].Click();
    AnswerMessageBox();

    simulator.SetScenario("server zeus\nserver hera");
    search[IDC_FOUND_SCAN].Click();
    search[IDC_FOUND_LIST].Select("hera");
    search[IDC_FOUND_SELECT].Click();
    EXPECT_EQ(sheet[IDC_SEARCH_NAME].Text(), "hera");
    EXPECT_TRUE(sheet[kApplyButton].IsEnabled());

    // A search that ends without a selection adds nothing.
    simulator.SetScenario("server new");
    sheet[IDC_SEARCH_BROWSE].Click();
    TopDialog()[IDC_FOUND_LIST].Select("zeus");
    TopDialog()[IDC_FOUND_SCAN].Click();
    TopDialog()[IDC_FOUND_SELECT].Click();
    EXPECT_THAT(sheet[IDC_SEARCH_LIST].Items(), ElementsAre("hera"));
}

} // namespace
