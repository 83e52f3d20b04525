#include "resources/PanelIds.h"
#include "resources/PortsIds.h"
#include "support/Applet.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using zks::api::Ordinal;

constexpr char kScenario[] = "port LPT1 address=0x378 bus=1\n box 3-77\n";

class SetupPage : public testing::Test
{
protected:
    static void SelectPorts(const test::Window& sheet, const test::Texts& ports)
    {
        sheet[IDC_PORT_LIST].Select(ports.front());
        const test::HeldKey control(VK_CONTROL);
        for (const std::string& port : std::span(ports).subspan(1))
            sheet[IDC_PORT_LIST].Select(port);
    }

    test::Session Open() const { return applet.Show(PageBits::Setup); }

    test::Simulator simulator{kScenario};
    const test::Applet applet;
    const test::Key driver = test::MachineKey("Driver\\CurrentVersion");
};

TEST_F(SetupPage, ShowsTheControlsThatAllSelectedPortsHave)
{
    const struct
    {
        test::Texts ports;
        const char* description;
        std::vector<UINT> visible;
        const char* shared;
    } cases[] = {
        {{"PcCard1", "USB"}, "Several ports of different type", {}, nullptr},
        {{"LPT2"},
         "Parallel Port LPT2 for DAXO-BOX/P",
         {IDC_PORT_FIRST_MODE, IDC_PORT_SHARED, IDC_PORT_ADDRESS},
         "printer"},
        {{"USB"}, "USB Port for DAXO-BOX/U", {IDC_PORT_PICTURE}, nullptr},
        {{"COM1", "COM4"},
         "Serial Ports for DAXO-BOX/SP and DAXO-BOX/ST",
         {IDC_PORT_FIRST_MODE, IDC_PORT_SHARED, IDC_PORT_RTS, IDC_PORT_ADDRESS},
         "modem"},
        {{"LPT1", "PcCard1"}, "Several ports of different type", {}, nullptr},
        {{"LPT1", "COM1"}, "Several ports of different type", {IDC_PORT_SHARED, IDC_PORT_ADDRESS}, "device"},
    };

    const test::Session sheet = Open();
    EXPECT_THAT(sheet[IDC_PORT_LIST].Items(), testing::SizeIs(15));
    for (const auto& [ports, description, visible, shared] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(ports));
        SelectPorts(sheet, ports);
        EXPECT_EQ(sheet[IDC_PORT_DESCRIPTION].Text(), description);
        for (const UINT id : {IDC_PORT_FIRST_MODE, IDC_PORT_SHARED, IDC_PORT_RTS, IDC_PORT_ADDRESS, IDC_PORT_PICTURE})
            EXPECT_EQ(sheet[id].IsVisible(), std::ranges::count(visible, id) != 0) << id;
        if (shared)
        {
            EXPECT_THAT(sheet[IDC_PORT_SHARED].Text(),
                        testing::AllOf(HasSubstr(shared), testing::Not(HasSubstr("\r"))));
        }
    }
}

TEST_F(SetupPage, KeepsOnePortSelected)
{
    const test::Session sheet = Open();
    SelectPorts(sheet, {"COM2", "COM2"});
    EXPECT_THAT(sheet[IDC_PORT_LIST].Selection(), ElementsAre("COM2"));
}

TEST_F(SetupPage, WritesTheEditsAndTellsTheDriver)
{
    const test::Session sheet = Open();
    EXPECT_EQ(sheet[IDC_PORT_ADDRESS].Text(), "0378");
    EXPECT_FALSE(sheet[test::kApplyButton].IsEnabled());

    sheet[IDC_PORT_SYSTEM_DEFAULT].Click();
    sheet[IDC_PORT_ADDRESS].Type("3bc");
    sheet[IDC_PORT_BUS_TYPE].Select("MPI");
    sheet[IDC_PORT_BUS_INDEX].Select("16");
    sheet[IDC_PORT_FIRST_MODE].Click();
    sheet[IDC_PORT_SECOND_MODE].Click();
    SelectPorts(sheet, {"COM1", "COM3"});
    sheet[IDC_PORT_DTR].Click();
    SelectPorts(sheet, {"PcCard2", "USB"});
    sheet[IDC_PORT_ENABLED].Click();
    sheet[IDC_TIME_DELAY].Type("2.5");
    sheet[IDC_DELAY_FACTOR].Type("0012");
    EXPECT_EQ(sheet[IDC_TIME_DELAY].Text(), "2.500");

    sheet[test::kApplyButton].Click();
    EXPECT_EQ(driver.Dump(), (std::map<std::string, std::string>{{"ZkLpt", "A[10]:3BC/U,*,*,*"},
                                                                 {"ZkCom", "*/T,*,*/T,*"},
                                                                 {"ZkPcCard", "3D"},
                                                                 {"ZkUsb", "0"},
                                                                 {"ZkPort", "Lpt,Com,PcCard"},
                                                                 {"AcquireWait", "2500"},
                                                                 {"DelayFactor", "12"}}));
    EXPECT_EQ(simulator.CallCount(Ordinal::ControlSystem2), 1U);
    EXPECT_FALSE(sheet[test::kApplyButton].IsEnabled());
}

TEST_F(SetupPage, ShowsWhatTheSystemReportsForAPortOnItsDefault)
{
    const std::string ports = "port LPT1 address=0x378 bus=1 default=0x3BC\nport LPT2 address=0x278 default=0x278\n";
    const std::pair<const char*, const char*> cases[] = {
        {"", "03BC"},
        {"lie QueryPort2 sub=0 result=1", "03BC"},
        {"fail QueryPort2 sub=0 error=7", ""},
    };
    for (const auto& [fault, address] : cases)
    {
        SCOPED_TRACE(fault);
        simulator.SetScenario(ports + fault);
        const test::Session sheet = Open();
        EXPECT_EQ(sheet[IDC_PORT_ADDRESS].Text(), address);
        SelectPorts(sheet, {"LPT2"});
        EXPECT_EQ(sheet[IDC_PORT_ADDRESS].Text(), *address ? "0278" : "");
        sheet[IDCANCEL].Click();
    }
}

TEST_F(SetupPage, KeepsNumbersWhereTheDriverStoredNumbers)
{
    driver.Set("ZkUsb", 1).Set("ZkPcCard", 0x3F).Set("AcquireWait", 2500).Set("DelayFactor", 3).Set("ZkLpt", 0);
    const test::Session sheet = Open();
    EXPECT_EQ(sheet[IDC_TIME_DELAY].Text(), "2.500");
    EXPECT_EQ(sheet[IDC_DELAY_FACTOR].Text(), "3");
    SelectPorts(sheet, {"PcCard3", "PcCard6", "USB"});
    EXPECT_EQ(sheet[IDC_PORT_ENABLED].CheckState(), BST_CHECKED);

    SelectPorts(sheet, {"PcCard2", "USB"});
    sheet[IDC_PORT_ENABLED].Click();
    sheet[IDC_TIME_DELAY].Type("1.25");
    sheet[IDC_DELAY_FACTOR].Type("7");
    sheet[IDOK].Click();
    EXPECT_EQ(driver.Number("ZkPcCard"), 0x3DU);
    EXPECT_EQ(driver.Number("ZkUsb"), 0U);
    EXPECT_EQ(driver.Number("AcquireWait"), 1250U);
    EXPECT_EQ(driver.Number("DelayFactor"), 7U);
    // Port specifications are texts, whatever was there before.
    EXPECT_EQ(driver.Text("ZkLpt"), "*,*,*,*");
}

TEST_F(SetupPage, GivesEachPortItsOwnValueBackInTheThirdState)
{
    driver.Set("ZkLpt", "378/S,278");
    const test::Session sheet = Open();
    SelectPorts(sheet, {"LPT1", "LPT2"});
    EXPECT_EQ(sheet[IDC_PORT_ADDRESS].Text(), "xxxx");
    EXPECT_FALSE(sheet[IDC_PORT_ADDRESS].IsEnabled());

    for (const UINT state : {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE})
    {
        sheet[IDC_PORT_SHARED].Click();
        EXPECT_EQ(sheet[IDC_PORT_SHARED].CheckState(), state);
        EXPECT_EQ(sheet[test::kApplyButton].IsEnabled(), state != BST_INDETERMINATE);
    }
    sheet[IDOK].Click();
    EXPECT_EQ(driver.Text("ZkLpt"), "1[0]:378/S,1[0]:278,*,*");
}

TEST_F(SetupPage, TakesOrRefusesAFieldThatIsConfirmedWithEnter)
{
    const struct
    {
        UINT field;
        const char* typed;
        const char* error;
        const char* name;
        const char* stored;
    } cases[] = {
        {IDC_PORT_ADDRESS, "278", nullptr, "ZkLpt", "1[0]:278,*,*,*"},
        {IDC_PORT_ADDRESS, "37G", "2022", "ZkLpt", "1[0]:278,*,*,*"},
        {IDC_TIME_DELAY, "7", nullptr, "AcquireWait", "7000"},
        {IDC_TIME_DELAY, "3601", "2005", "AcquireWait", "7000"},
        {IDC_DELAY_FACTOR, "3x", nullptr, "DelayFactor", "3"},
        {IDC_DELAY_FACTOR, "x", "2020", "DelayFactor", "3"},
    };

    driver.Set("ZkLpt", "378");
    for (const auto& [field, typed, error, name, stored] : cases)
    {
        SCOPED_TRACE(typed);
        const test::Session sheet = Open();
        sheet[field].Type(typed);
        sheet.Press(VK_RETURN);
        if (error)
        {
            EXPECT_THAT(test::AnswerMessageBox(), HasSubstr(error));
        }
        EXPECT_FALSE(sheet.IsRunning());
        EXPECT_EQ(driver.Text(name), stored);
    }
}

TEST_F(SetupPage, StaysModifiedWhileTheDelayFactorIsUnwritten)
{
    const test::Session sheet = Open();
    sheet[IDC_DELAY_FACTOR].Type("4");
    sheet[IDC_PORT_LIST].Select("USB");
    EXPECT_TRUE(sheet[test::kApplyButton].IsEnabled());
}

TEST_F(SetupPage, TriesARefusedDelayFactorAgainAtTheNextApply)
{
    driver.Set("DelayFactor", "9").MakeReadOnly();
    const test::Session sheet = Open();
    sheet[IDC_DELAY_FACTOR].Type("1");
    sheet[test::kApplyButton].Click();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("1146"));

    sheet[IDOK].Click();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("1146"));
}

TEST_F(SetupPage, WritesNothingOnCancelWhateverWasTyped)
{
    driver.Set("ZkLpt", "378");
    const test::Session sheet = Open();
    const auto before = driver.Dump();
    sheet[IDC_PORT_ENABLED].Click();
    sheet[IDC_TIME_DELAY].Type("never");
    sheet[IDCANCEL].Click();

    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(driver.Dump(), before);
}

TEST_F(SetupPage, KeepsTheStoredValuesWithoutAnApiLibrary)
{
    simulator.HideLibrary();
    driver.Set("ZkCom", "1[0]:2F8/R,*,*,*").Set("AcquireWait", "1200");
    Open()[IDOK].Click();

    EXPECT_EQ(driver.Text("ZkCom"), "1[0]:2F8/R,*,*,*");
    EXPECT_EQ(driver.Text("AcquireWait"), "1200");
}

TEST_F(SetupPage, ReplacesOnlyABadTimeDelay)
{
    driver.Set("ZkLpt", "1[0]:278,*,*,*").Set("AcquireWait", "soon").Set("DelayFactor", "9");
    const test::Session sheet = Open();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("2021"));
    EXPECT_FALSE(sheet[IDC_PORT_ENABLED].IsVisible());
    sheet[test::kApplyButton].Handle().EnableWindow(true);
    sheet[test::kApplyButton].Click();

    EXPECT_EQ(sheet[IDC_PORT_ADDRESS].Text(), "0278");
    EXPECT_EQ(driver.Text("AcquireWait"), "5000");
    EXPECT_EQ(driver.Text("DelayFactor"), "9");
}

TEST_F(SetupPage, WritesNothingAfterAPortValueThatCannotBeRead)
{
    driver.Set("ZkLpt", "278/D").Set("ZkCom", REG_BINARY, TextBytes("??"));
    const auto before = driver.Dump();
    const test::Session sheet = Open();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("1146"));
    for (const UINT id : {IDC_PORT_LIST, IDC_TIME_DELAY, IDC_DELAY_FACTOR})
        EXPECT_FALSE(sheet[id].IsEnabled()) << id;
    sheet[IDOK].Click();

    EXPECT_EQ(driver.Dump(), before);
}

TEST_F(SetupPage, StaysOpenWhenTheWriteFails)
{
    driver.Set("DelayFactor", "9").MakeReadOnly();
    const test::Session sheet = Open();
    sheet[IDC_DELAY_FACTOR].Type("1");
    sheet[IDOK].Click();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("1146"));
    EXPECT_TRUE(sheet.IsRunning());
    EXPECT_TRUE(sheet[test::kApplyButton].IsEnabled());
}

TEST_F(SetupPage, RescansEvenIfTheDriverRefusesTheNewSettings)
{
    const test::Session sheet = applet.Show(PageBits::Contents);
    sheet.SelectPage("Setup");
    sheet[IDC_PORT_SHARED].Click();
    simulator.SetScenario("port USB\n box 3-78\nfail ControlSystem2 error=7");
    sheet[test::kApplyButton].Click();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("error"));

    sheet.SelectPage("Contents");
    EXPECT_THAT(sheet[IDC_BOX_TREE].Selection(), ElementsAre("3-78"));
}

TEST_F(SetupPage, OnlyShowsItsSettingsToAUserWhoMayNotWrite)
{
    driver.Set("ZkLpt", "278").Set("ZkPort", "Lpt,Com,PcCard,Usb");
    test::MachineKey("Server\\03.00\\Setting").Create();
    test::MachineKey().MakeReadOnly();

    const test::Session sheet = Open();
    EXPECT_EQ(sheet[IDC_PORT_ADDRESS].Text(), "0278");
    for (const UINT id : {IDC_PORT_ENABLED, IDC_PORT_ADDRESS, IDC_TIME_DELAY})
        EXPECT_FALSE(sheet[id].IsEnabled()) << id;
    sheet[IDOK].Click();
    EXPECT_FALSE(sheet.IsRunning());
}

} // namespace
