#include "base/language/LanguageModule.h"
#include "keyaccess/Box.h"
#include "keyaccess/EventText.h"
#include "keyaccess/Port.h"
#include "keyaccess/SubSystem.h"
#include "resources/KeyAccessIds.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::EndsWith;
using Lines = std::vector<std::string>;

const std::string kHeader = "Date \tTime        \tEvent";
const std::string kSeparator = std::string(5, '-') + '\t' + std::string(12, '-') + '\t' + std::string(60, '-');
const std::string kNoData = "No DAXO-KEY driver diagnosis data available.";

class Reporter : public zks::SubSystem
{
public:
    Lines Report(bool full)
    {
        m_full = full;
        WriteDiagnosisReport(IDS_DIAGNOSIS_EVENT_BASE, kFirstHexEvent, full);
        return std::exchange(m_lines, {});
    }

private:
    void OutputLine(const dxs::StringBase& line, bool full) override
    {
        EXPECT_EQ(full, m_full);
        m_lines.push_back(line);
    }

    bool m_full = false;
    Lines m_lines;
};

class DiagnosisReport : public testing::Test
{
protected:
    /// The lines between the two separators.
    Lines EventsOf(const std::string& scenario)
    {
        simulator.SetScenario(scenario);
        const Lines lines = system.Report(false);
        if (lines == Lines{kNoData})
            return {};
        EXPECT_EQ(lines.at(1), kSeparator);
        EXPECT_EQ(lines.back(), kSeparator);
        return {lines.begin() + 2, lines.end() - 1};
    }

    test::Simulator simulator;
    Reporter system;
};

TEST_F(DiagnosisReport, AFullReportHasTitlePortsAndEvents)
{
    simulator.SetScenario(R"(local ports=LPT1|USB|Gone
                             port LPT1 address=0x378 bus=1
                             port USB number=2 bus=5
                             event 3 time=05.03-09:07:05.120
                             event 40 bytes=01FF time=25.12-19:07:06.004)");
    EXPECT_THAT(system.Report(true),
                ElementsAre("DAXO-KEY Driver Diagnosis Information", "  Port LPT1 is 1 at ISA[0]0x0378.",
                            "  Port USB is 2.", "  Port Gone is -1.", "", kHeader, kSeparator,
                            " 5.03\t 9:07:05:120\tStart of new diagnosis event recording",
                            "25.12\t19:07:06:004\t0028: 01 FF", kSeparator));

    system.ClearDiagnosis();
    EXPECT_THAT(system.Report(false), ElementsAre(kNoData));
}

TEST_F(DiagnosisReport, ShowsEachKindOfEvent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"event 1 text=\"100%s sure\"", "100%s sure"},
        {"event 0\nevent 5 3 412", "Port 3: using of ZKMINWAIT determined T: 412"},
        {"event 4 bytes=FFFFFFFF01000000", "Setting of system determined T: 4294967295"},
        {"event 8 1 4660 7 2 0", "Port 1: error in sending serial 7-4660, byte 2 [0]"},
        {"event 8 1", "Port 1: error in sending serial 0-0, byte 0 [0]"},
        {"event 26 1 2 0x378 0xA", "Bus 1[2]: address 0x000A:0x0378 translation error"},
        {"event 29 1 2 50", "Port 1: delayed acquiring failed after 2.050 seconds"},
        {"event 30 bytes=000102030405060708090A0B0C0D0E0F10111213",
         "001E: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"},
    };
    for (const auto& [scenario, line] : cases)
        EXPECT_THAT(EventsOf(scenario), ElementsAre(line));
}

TEST_F(DiagnosisReport, EventTextsNeverComeFromTheLanguageModule)
{
    test::App app;
    app.SpeakGerman();
    ASSERT_NE(dxs::StringBase::FromId(IDS_EVENT_OVERFLOW), "Buffer overflow");
    EXPECT_THAT(EventsOf("event 2"), ElementsAre("Buffer overflow"));
}

TEST_F(DiagnosisReport, ATextCannotTurnAValueIntoAnAddress)
{
    const std::uint64_t values[] = {1, 2};
    EXPECT_EQ(zks::FormatEventText("%s %n %*d 5%% %lu %9%lu %3% %", BytesOf(values)), "%s %n %*d 5% 1 0 %3% %");
}

TEST_F(DiagnosisReport, ContinuesAcrossBlocksUntilAReadFails)
{
    // Records of 32 bytes fill a block to its last byte.
    std::string scenario = "event 0 0 0 bytes=00000000\n";
    Lines expected;
    for (int number = 1; number < 300; ++number)
    {
        scenario += Printf("event 4 %d 0 bytes=00000000\n", number);
        expected.push_back(Printf("Setting of system determined T: %d", number));
    }
    EXPECT_EQ(EventsOf(scenario), expected);
    EXPECT_EQ(simulator.CallCount(zks::api::Ordinal::Diagnose2), 4u);

    expected.resize(127);
    EXPECT_EQ(EventsOf(scenario + "fail Diagnose2 call=2 error=1"), expected);
    EXPECT_EQ(EventsOf(scenario + "fail Diagnose2 error=1"), Lines{});
}

TEST_F(DiagnosisReport, StopsAtAMalformedRecord)
{
    for (const int size : {1, 11, 4097, 65535})
        EXPECT_THAT(EventsOf(Printf("event 2\nevent 3 size=%d\nevent 2", size)), ElementsAre("Buffer overflow"))
            << size;
    EXPECT_THAT(EventsOf("event 1 bytes=4142\nevent 2"), ElementsAre("AB", "Buffer overflow"));
}

TEST_F(DiagnosisReport, ReadsNoMoreRecordsThanAUserCanWaitFor)
{
    constexpr std::uint32_t kMost = zks::SubSystem::kMostDiagnosisRecords;
    const std::string cut =
        Printf("The DAXO-KEY driver holds more diagnosis data: only its first %u records are read.", kMost);
    const Lines overflows(kMost, "Buffer overflow");
    Lines cutOverflows = overflows;
    cutOverflows.push_back(cut);

    // The simulator makes at most 65535 copies of a line.
    const std::string all = Printf("event 2 copies=%u\nevent 2 copies=%u", kMost / 2, kMost - kMost / 2);
    // Drivers that never run out of records, which fill every block with them.
    const auto endless = [](const std::string& record) {
        std::string records;
        for (std::size_t size = 0; size + record.size() / 2 <= zks::api::kDiagnosisBlockSize; size += record.size() / 2)
            records += record;
        return "lie Diagnose2 at=0 bytes=" + records;
    };
    const std::pair<std::string, Lines> cases[] = {
        {all, overflows},
        {endless("0C000200"), cutOverflows},
        // Of records that make no line.
        {endless("0C000000"), {cut}},
    };
    for (const auto& [scenario, expected] : cases)
    {
        const Lines events = EventsOf(scenario);
        EXPECT_EQ(events.size(), expected.size()) << scenario;
        EXPECT_TRUE(events == expected) << scenario;
    }
}

TEST_F(DiagnosisReport, ShowsTheFailedTestsOfItsOwnBoxesWhileItRecords)
{
    simulator.SetScenario("local recording\nserver atlas\nport USB\nbox 3-1 stuck\nentry 0 10 13");
    system.Open("atlas");
    zks::Port port;
    port.SetSubSystem(&system);
    port.SetName("USB");
    zks::Box box;
    box.Attach(port, 0);

    EXPECT_TRUE(system.SetDiagnosis(true));
    box.Test(4, false);
    EXPECT_FALSE(system.SetDiagnosis(false));
    box.Test(5, false);

    EXPECT_THAT(system.Report(false),
                ElementsAre(kHeader, kSeparator, EndsWith("\tStart of new diagnosis event recording"),
                            EndsWith("\tTest comparing 1 error: 50 bytes identical"),
                            EndsWith("\tTest 4 failed: error 15"), kSeparator));
    EXPECT_THAT(Reporter().Report(false), ElementsAre(kNoData));
}

} // namespace
