#include "framework/Flags.h"
#include "resources/NetworkIds.h"
#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using zks::api::Ordinal;

const std::string kBoxes = R"(
port LPT1
  box 3-1
  box 3-2
port COM1
server atlas
  port USB
    box 9-5
)";

class Scan : public testing::Test
{
protected:
    /// Scans again, with more lines in the scenario.
    void ScanWith(const std::string& lines)
    {
        simulator.SetScenario(kBoxes + lines);
        sheet[IDC_SCAN_PORTS].Click();
    }

    /// Empty when there is no scan dialog.
    static std::string Progress()
    {
        for (const HWND popup : test::Stage::Current().OpenPopups())
        {
            if (const test::Window dialog(popup); dialog.Handle().GetDlgItem(IDC_SCAN_PROGRESS))
                return dialog[IDC_SCAN_PROGRESS].Text();
        }
        return {};
    }

    static std::optional<DWORD> FailedAccess()
    {
        return test::MachineKey("DriverManagement\\03.00\\Setting").Number("FailedAccess");
    }

    test::Texts Tree() const { return sheet[IDC_BOX_TREE].Items(); }

    test::Simulator simulator{kBoxes};
    const test::Applet applet;
    const test::Session sheet = applet.Open();
    const test::Texts localTree = {"Desktop",   "  My Computer", "    LPT1", "      3-1",
                                   "      3-2", "    COM1",      "  Network"};
};

TEST_F(Scan, ReachesTheServersOnlyOnRequestAndReleasesThem)
{
    EXPECT_EQ(Tree(), localTree);
    EXPECT_EQ(simulator.OpenHandles(), 0);

    sheet[IDC_BOX_TREE].DoubleClick("Network");
    test::Texts wholeTree = localTree;
    wholeTree.insert(wholeTree.end(), {"    atlas", "      USB", "        9-5"});
    EXPECT_EQ(Tree(), wholeTree);

    // The node is open now.
    sheet[IDC_SCAN_PORTS].Click();
    EXPECT_EQ(Tree(), wholeTree);
    EXPECT_EQ(simulator.OpenHandles(), 1);

    sheet[IDCANCEL].Click();
    EXPECT_EQ(simulator.OpenHandles(), 0);
}

TEST_F(Scan, IncludesTheServersWhileShiftIsHeld)
{
    const test::HeldKey shift(VK_SHIFT);
    sheet[IDC_SCAN_PORTS].Click();
    EXPECT_THAT(Tree(), Contains("    atlas"));
}

TEST_F(Scan, RetriesABoxBehindItsProgressAndItsMark)
{
    ScanWith("fail ListBox2 sub=280 call=2 error=7");
    EXPECT_EQ(Progress(), "System: (Local)\nPort: LPT1\nDAXO-BOX: 2");
    EXPECT_EQ(FailedAccess(), 1U);

    test::AnswerMessageBox(IDRETRY);
    EXPECT_EQ(Tree(), localTree);
    EXPECT_THAT(Progress(), IsEmpty());
    EXPECT_EQ(FailedAccess(), 0U);
}

TEST_F(Scan, LeavesOutWhatTheUserCancels)
{
    simulator.SetScenario("port LPT1\n box 3-1 error=7\n box 3-2\nport COM1 error=7\n box 3-3\nport USB\n box 3-4");
    sheet[IDC_SCAN_PORTS].Click();
    test::AnswerMessageBox(IDRETRY);
    test::AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(Progress(), "System: (Local)\nPort: COM1\nDAXO-BOX: ...");
    test::AnswerMessageBox(IDCANCEL);
    EXPECT_THAT(Tree(), ElementsAre("Desktop", "  My Computer", "    LPT1", "      3-2", "    COM1", "    USB",
                                    "      3-4", "  Network"));
}

TEST_F(Scan, IsNotDisturbedByCommandsThatArriveDuringItsQuestion)
{
    ScanWith("fail ListBox2 sub=280 call=2 error=7");
    for (const UINT command : {IDOK, IDC_SCAN_PORTS})
        sheet.Page().Handle().PostMessage(WM_COMMAND, command);
    test::Settle();

    test::AnswerMessageBox(IDRETRY);
    EXPECT_EQ(Tree(), localTree);
    EXPECT_THAT(sheet[IDC_BOX_TREE].Selection(), ElementsAre("3-1"));
}

TEST_F(Scan, FindsNoBoxWhenAServerFailsButRecovers)
{
    simulator.SetScenario(kBoxes + "server down version=0.0");
    sheet[IDC_BOX_TREE].DoubleClick("Network");
    EXPECT_EQ(Progress(), "Scanning network ...");
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("no access to DAXO-BOX driver"));
    EXPECT_THAT(Tree(), ElementsAre("Desktop", "  My Computer", "    LPT1", "    COM1", "  Network"));
    EXPECT_EQ(simulator.OpenHandles(), 0);

    sheet[IDC_SCAN_PORTS].Click();
    EXPECT_EQ(Tree(), localTree);
}

TEST_F(Scan, BeginsOnlyTheLocalDriversScanAndOnlyOnce)
{
    simulator.ClearCalls();
    sheet[IDC_BOX_TREE].DoubleClick("Network");
    const std::vector<sim::Call> calls = simulator.Calls(Ordinal::ControlSystem2);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].handle, zks::api::kLocalHandle);
    EXPECT_EQ(calls[0].subCode, ToUnderlying(zks::api::ControlCode::Scan));
    EXPECT_EQ(calls[0].value, zks::api::kControlBeginScan);
}

TEST_F(Scan, ADriverWithoutAPortListLeavesEveryOpeningUsable)
{
    const std::string noPortList = "fail EnumPorts2 error=7";
    ScanWith(noPortList);
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("communication error with DAXO-BOX (7)"));
    EXPECT_FALSE(test::IsMessageBoxOpen());
    EXPECT_THAT(Tree(), ElementsAre("Desktop", "  My Computer", "  Network"));
    EXPECT_EQ(FailedAccess(), 0U);
    sheet[IDCANCEL].Click();
    {
        // This time before the sheet has appeared.
        const test::Session again = applet.Open();
        EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("(7)"));
        EXPECT_FALSE(test::IsMessageBoxOpen());
        ASSERT_TRUE(again.IsRunning());
        again.SelectPage("Install");
        EXPECT_EQ(again.PageCaption(), "Install");
    }

    simulator.SetScenario(kBoxes);
    EXPECT_EQ(applet.Show(PageBits::Contents)[IDC_BOX_TREE].Items(), localTree);
}

TEST_F(Scan, AServerWithoutAPortListLeavesTheSheetAndItsEditsAlone)
{
    sheet.SelectPage("Network");
    sheet[IDC_SEARCH_NAME].Type("atlas");
    sheet.SelectPage("Contents");

    // The local driver's two calls succeed.
    simulator.SetScenario(kBoxes + "fail EnumPorts2 from=3 error=7");
    sheet[IDC_BOX_TREE].DoubleClick("Network");
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("communication error with DAXO-BOX (7)"));
    EXPECT_FALSE(test::IsMessageBoxOpen());
    test::Texts withServer = localTree;
    withServer.push_back("    atlas");
    EXPECT_EQ(Tree(), withServer);

    sheet.SelectPage("Network");
    EXPECT_EQ(sheet[IDC_SEARCH_NAME].Text(), "atlas");
}

} // namespace
