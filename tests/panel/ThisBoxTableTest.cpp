#include "panel/ThisBoxTable.h"

#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

#include <deque>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// "PORT" for a placeholder, else "PORT KIND-SERIAL".
std::vector<std::string> Boxes(ThisBoxTable& table)
{
    std::vector<std::string> boxes;
    for (const auto& box : table.GetBoxList())
    {
        const std::string port = box->GetThisPort().GetName();
        boxes.push_back(box->IsPlaceholder() ? port : port + " " + box->GetSerialText());
    }
    return boxes;
}

/// Plays the user with answers given in advance, and keeps what the scan said.
class BoxTableScan : public testing::Test
{
protected:
    struct Question
    {
        CString text;
        UINT style = 0;
        std::optional<DWORD> failedAccess; ///< The mark of a running scan while the question was open.
    };

    ScanUser User()
    {
        return ScanUser(
            [this](const CString& text, UINT style) {
                questions.push_back({text, style, test::MachineKey(kDriverManagement).Number("FailedAccess")});
                if (answers.empty())
                    return IDCANCEL;
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            },
            [this](const std::exception& error) { reports.emplace_back(error.what()); });
    }

    static constexpr char kDriverManagement[] = "DriverManagement\\03.00\\Setting";

    test::Simulator simulator;
    CDlgShowScan scanDialog;
    ThisApiInfo apiInfo;
    ThisSettings settings;
    std::deque<int> answers;
    std::vector<Question> questions;
    std::vector<std::string> reports;
    ThisBoxTable table{scanDialog, apiInfo, settings, User()};
};

TEST_F(BoxTableScan, AsksWhetherToReadAgainAndLeavesOutWhatTheUserCancels)
{
    simulator.SetScenario("port LPT1\n box 3-1 error=7\n box 3-2\nport COM1 error=7\n box 3-3\nport USB\n box 3-4");
    answers = {IDRETRY, IDCANCEL, IDCANCEL};

    EXPECT_THAT(Boxes(table), ElementsAre("LPT1 3-2", "COM1", "USB 3-4"));
    ASSERT_EQ(questions.size(), 3U);
    for (const Question& question : questions)
    {
        EXPECT_EQ(question.style, UINT{MB_RETRYCANCEL});
        EXPECT_FALSE(question.text.empty());
        EXPECT_EQ(question.failedAccess, 1U);
    }
    EXPECT_EQ(test::MachineKey(kDriverManagement).Number("FailedAccess"), 0U);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(BoxTableScan, ReadsABoxAgainUntilItAnswers)
{
    simulator.SetScenario("port LPT1\n box 3-1\n box 3-2\nfail ListBox2 sub=280 call=2 error=7");
    answers = {IDRETRY};

    EXPECT_THAT(Boxes(table), ElementsAre("LPT1 3-1", "LPT1 3-2"));
    EXPECT_EQ(questions.size(), 1U);
}

TEST_F(BoxTableScan, WithoutAUserLeavesOutWhatCannotBeRead)
{
    simulator.SetScenario("port LPT1\n box 3-1 error=7\n box 3-2");
    ThisBoxTable quiet(scanDialog, apiInfo, settings, {});

    EXPECT_THAT(Boxes(quiet), ElementsAre("LPT1 3-2"));
    EXPECT_THAT(questions, IsEmpty());
}

TEST_F(BoxTableScan, ReportsAFailedServerAndScansAfreshNextTime)
{
    simulator.SetScenario("port LPT1\n box 3-1\nserver down version=0.0");

    table.Refresh(ScanRange::Network, ScanDisplay::Silent);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(reports[0], HasSubstr("no access to DAXO-BOX driver"));
    EXPECT_EQ(simulator.OpenHandles(), 0);
    EXPECT_THAT(Boxes(table), IsEmpty());

    table.FreeBoxes();
    EXPECT_THAT(Boxes(table), ElementsAre("LPT1 3-1"));
    EXPECT_EQ(table.GetSubSystems(ScanRange::Local, ScanDisplay::Silent).size(), 1U);
}

TEST_F(BoxTableScan, ReachesTheServersOnlyOnRequestAndReleasesThem)
{
    simulator.SetScenario("port LPT1\n box 3-1\nserver atlas\n port USB\n  box 9-5");

    EXPECT_THAT(Boxes(table), ElementsAre("LPT1 3-1"));
    EXPECT_EQ(simulator.OpenHandles(), 0);

    table.FreeBoxes();
    table.Refresh(ScanRange::Network, ScanDisplay::Silent);
    EXPECT_THAT(Boxes(table), ElementsAre("LPT1 3-1", "USB 9-5"));
    EXPECT_EQ(simulator.OpenHandles(), 1);

    table.FreeBoxes();
    EXPECT_EQ(simulator.OpenHandles(), 0);
    EXPECT_THAT(reports, IsEmpty());
}

} // namespace
