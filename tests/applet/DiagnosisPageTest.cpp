#include "resources/DiagnosisIds.h"
#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::HasSubstr;

class DiagnosisPage : public testing::Test
{
protected:
    test::Simulator simulator{"port USB\n box 3-77 stuck\n entry 0 10 13"};
    const test::Applet applet;
    const test::Key driver = test::MachineKey("Driver\\CurrentVersion");
};

TEST_F(DiagnosisPage, RecordsAFailedHardwareTest)
{
    const test::Session sheet = applet.Show(PageBits::Diagnosis);
    EXPECT_EQ(sheet[IDC_DIAGNOSIS_EVENTS].Text(), "");
    sheet[IDC_DIAGNOSIS_ACTIVE].Click();
    sheet[IDC_DIAGNOSIS_UPDATE].Click();
    EXPECT_THAT(sheet[IDC_DIAGNOSIS_EVENTS].Text(), testing::EndsWith("\tStart of new diagnosis event recording\r\n"));
    EXPECT_EQ(driver.Text("Diagnosis"), std::nullopt);

    sheet.SelectPage("Test");
    sheet[IDC_TEST_START].Click();
    sheet.SelectPage("Diagnosis");
    EXPECT_THAT(sheet[IDC_DIAGNOSIS_EVENTS].Text(), HasSubstr("\tTest comparing 1 error: 50 bytes identical\r\n"));

    sheet[IDC_DIAGNOSIS_NEW].Click();
    EXPECT_EQ(sheet[IDC_DIAGNOSIS_EVENTS].Text(), "");
    sheet[IDOK].Click();
    EXPECT_EQ(driver.Text("Diagnosis"), "1");
}

TEST_F(DiagnosisPage, TakesAnyTextButZeroForOn)
{
    for (const auto& [stored, on] : {std::pair{"0", false}, {"", true}, {"yes", true}})
    {
        driver.Set("Diagnosis", stored);
        const test::Session sheet = applet.Show(PageBits::Diagnosis);
        EXPECT_EQ(sheet[IDC_DIAGNOSIS_ACTIVE].IsChecked(), on) << stored;
        sheet[IDC_DIAGNOSIS_ACTIVE].Click();
        sheet[IDC_DIAGNOSIS_ACTIVE].Click();
        EXPECT_FALSE(sheet[test::kApplyButton].IsEnabled());
    }

    driver.MakeReadOnly();
    EXPECT_FALSE(applet.Show(PageBits::Diagnosis)[IDC_DIAGNOSIS_ACTIVE].IsEnabled());
}

TEST_F(DiagnosisPage, SavesTheEventsInSectionsOfAHundredLines)
{
    constexpr int kEvents = 243;
    simulator.SetScenario(Printf("port LPT1 address=0x378 bus=1\nevent 2 time=24.12-18:30:05.007 copies=%d", kEvents));
    const test::Session sheet = applet.Show(PageBits::Diagnosis);
    sheet[IDC_DIAGNOSIS_SAVE].Click();
    EXPECT_EQ(test::OfferedFileName(), "DaraDiv.dxc");
    test::AnswerFileDialog(test::TempPath("events"));

    const std::string rule = "----- ------------ " + std::string(60, '-');
    test::Texts expected = {"DAXO-KEY Driver Diagnosis Information",
                            "Access via kernel driver, version 6.01:",
                            "  Port LPT1 is 1 at ISA[0]0x0378.",
                            "",
                            "Date  Time         Event",
                            rule};
    expected.insert(expected.end(), kEvents, "24.12 18:30:05:007 Buffer overflow");
    expected.push_back(rule);
    expected.insert(expected.begin() + 199, "[Diagnose US3]");
    expected.insert(expected.begin() + 99, "[Diagnose US2]");
    expected.insert(expected.begin(), {"[DAXO-SYSTEMS Control File]", "Guid={00080002-0000-1100-8002-0000D7E2A94B}",
                                       "Description=DAXO-KEY Diagnosis file", "Version=5.01", "[Diagnose US1]"});

    test::Texts saved;
    const std::string text = test::FileContents("events.dxc");
    for (const std::string_view line : Split(Trim(text, "\r\n"), '\n'))
    {
        // The profile functions set the sections apart with empty lines.
        while (line.starts_with('[') && !saved.empty() && saved.back().empty())
            saved.pop_back();
        saved.emplace_back(Trim(line, "\r"));
    }
    EXPECT_EQ(saved, expected);
}

TEST_F(DiagnosisPage, StaysOpenWhenAFileOrTheDriverRefuses)
{
    const std::string path = test::PutFile("locked.dxc", "kept");
    const test::Session sheet = applet.Show(PageBits::Diagnosis);
    for (const UINT button : {IDC_DIAGNOSIS_SAVE, IDC_DIAGNOSIS_REPORT})
    {
        const auto lock = test::LockFile(path);
        sheet[button].Click();
        test::AnswerFileDialog(path);
        test::AnswerMessageBox(IDYES);
        EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("locked.dxc"));
    }
    EXPECT_EQ(test::FileContents(path), "kept");

    simulator.SetScenario("fail Diagnose2 error=7");
    sheet[IDC_DIAGNOSIS_NEW].Click();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("error"));
    EXPECT_TRUE(sheet.IsRunning());
}

TEST_F(DiagnosisPage, WritesTheReportWithoutAnApiLibrary)
{
    if (!test::HasLoopbackOnly())
        GTEST_SKIP() << "The report pings this computer, and no private network could be made.";

    simulator.HideLibrary();
    const test::Session sheet = applet.Show(PageBits::Diagnosis);
    EXPECT_FALSE(sheet[IDC_DIAGNOSIS_UPDATE].IsEnabled());
    sheet[IDC_DIAGNOSIS_REPORT].Click();
    EXPECT_EQ(test::OfferedFileName(), "zkreport.dxc");
    test::AnswerFileDialog(test::TempPath("report"));

    const std::string report = test::FileContents("report.dxc");
    for (const char* line :
         {"ZIDUD64.DLL=not installed", "Ping 127.0.0.1=ok", "localhost=127.0.0.1", "Ping localhost=ok"})
        EXPECT_THAT(report, HasSubstr(line));
}

} // namespace
