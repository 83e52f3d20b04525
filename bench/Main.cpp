// Measures the release applet against floors of plain code, and fails if it misses a limit. scripts/bench runs it.

#include "base/formats/DaxoBiffFile.h"
#include "base/settings/ProfilingWinIni.h"
#include "bench/PlainSheet.h"
#include "bench/Usage.h"
#include "diagnosis/DiagnosisEvents.h"
#include "framework/Registry.h"
#include "framework/WindowRef.h"
#include "keyaccess/ZkApi.h"
#include "resources/DiagnosisIds.h"
#include "resources/PanelIds.h"
#include "support/ContainerBuilder.h"
#include "support/Files.h"

#include <commctrl.h>
#include <cpl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>

namespace
{

constexpr char kTitle[] = "DAXO-KEY Software Protection: Test and Settings";
constexpr char kScenarioFile[] = "C:\\bench.scenario";
constexpr double kMostRatio = 1.25;
constexpr std::size_t kKilobyte = 1024;
constexpr char kQuickOption[] = "--quick";
/// How far over its limit a time may be in a quick run, where the machine's load counts too: a cost that grows out of
/// proportion goes far beyond that.
constexpr double kQuickSlack = 10;

using Clock = std::chrono::steady_clock;
using Work = std::function<void()>;
using SheetWork = std::function<void(WindowRef sheet)>;

HMODULE g_applet = nullptr;
SheetWork g_whenIdle;
std::ptrdiff_t g_labels = 0;
bool g_allMet = true;
bool g_allMeasured = true;
/// Few rounds, on a machine that does other work meanwhile: the times are shown, and their limits held only loosely.
bool g_quick = false;

/// The rounds of a run on an idle machine, or one in a quick run.
int Rounds(int rounds)
{
    return g_quick ? 1 : rounds;
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Time(const Work& work)
{
    const auto start = Clock::now();
    work();
    return MillisecondsSince(start);
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Print(const CString& work, const CString& figure, const char* verdict)
{
    std::printf("%-28s %-52s %s\n", work.c_str(), figure.c_str(), verdict);
    std::fflush(stdout);
}

/// A limit of memory or handles, which the load of the machine does not change.
void Report(const CString& work, const CString& figure, bool met)
{
    Print(work, figure, met ? "ok" : "MISSED");
    g_allMet = g_allMet && met;
}

/// A limit of time, held on an idle machine; a quick run holds it with slack.
void ReportTime(const CString& work, const CString& figure, double value, double most)
{
    if (g_quick && value > most && value <= most * kQuickSlack)
        Print(work, figure, "over, not held in a quick run");
    else
        Report(work, figure, value <= most);
}

/// A figure that could not be measured fails every run: the bench would measure nothing.
void ReportUnmeasured(const CString& work, const CString& why)
{
    Print(work, why, "CANNOT BE MEASURED");
    g_allMeasured = false;
}

/// Runs both in turn, after a round to warm up; each answers its own milliseconds, or 0 when it could not do its work.
void Compare(const CString& work, int rounds, const std::function<double()>& ours, const std::function<double()>& floor,
             double mostRatio = kMostRatio)
{
    std::vector<double> times = {ours()};
    std::vector<double> floors = {floor()};
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
    {
        times.push_back(ours());
        floors.push_back(floor());
        ratios.push_back(times.back() / floors.back());
    }
    if (std::ranges::min(floors) <= 0 || std::ranges::min(times) <= 0)
    {
        ReportUnmeasured(work, std::ranges::min(floors) <= 0 ? "the floor did nothing" : "ours did nothing");
        return;
    }
    const double ratio = Median(ratios);
    ReportTime(work, Printf("%.2f times the floor (%.0f ms), at most %.2f", ratio, Median(times), mostRatio), ratio,
               mostRatio);
}

void SetScenario(const CString& scenario)
{
    test::PutFile(kScenarioFile, scenario);

    constexpr DWORD kUntilNoticedMs = 300;
    ::Sleep(kUntilNoticedMs);
}

void PlugIn(int localBoxes, int servers)
{
    CString scenario = Printf("port USB\nbox 3-1 copies=%d\nentry 0 10 13 limit=5\n", localBoxes);
    for (int server = 1; server <= servers; ++server)
        scenario += Printf("server s%d address=192.0.2.%d\nport USB\nbox 3-1 copies=%d\nentry 0 10 13\n", server,
                           server, localBoxes);
    SetScenario(scenario);
}

void ShowEveryPage()
{
    const auto view =
        registry::CreateKey(HKEY_CURRENT_USER, R"(Software\DAXO-SYSTEMS\DAXO-KEY\General\CurrentVersion)", KEY_WRITE);
    std::ignore = registry::WriteNumber(view.Get(), "CplAdvancedView", 1);
}

void OpenApplet()
{
    FindExport<LONG_PTR(HWND, UINT, LPARAM, LPARAM)>(g_applet, "CPlApplet")(nullptr, CPL_DBLCLK, 0, 0);
}

void OpenFloor()
{
    RunPlainSheet(g_applet, kTitle);
}

/// Opens a sheet, does `work` once everything is painted, and cancels the sheet. False if no sheet came.
bool WithSheet(const Work& open, const SheetWork& work)
{
    // A timer's message comes only after all others, painting included.
    bool done = false;
    g_whenIdle = [&](WindowRef sheet) {
        work(sheet);
        done = true;
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR self, DWORD) {
        ::KillTimer(nullptr, self);
        const WindowRef sheet(::FindWindowA(nullptr, kTitle));
        if (!sheet)
            return;
        g_whenIdle(sheet);
        sheet.PostMessage(WM_COMMAND, IDCANCEL);
    });
    open();
    // Else it would fire in the next sheet.
    ::KillTimer(nullptr, timer);
    return done;
}

WindowRef CurrentPage(WindowRef sheet)
{
    return WindowRef(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETCURRENTPAGEHWND)));
}

/// A scan that found no boxes measured nothing.
bool HasBoxes(WindowRef sheet, int boxes)
{
    return CurrentPage(sheet).GetDlgItem(IDC_BOX_TREE).SendMessage(TVM_GETCOUNT) >= boxes;
}

void MeasureOpening()
{
    constexpr int kBoxes = 10;
    constexpr int kRounds = 31;

    PlugIn(kBoxes, 0);
    const auto untilPainted = [](const Work& open) {
        const auto start = Clock::now();
        double time = 0;
        WithSheet(open, [&](WindowRef sheet) {
            if (HasBoxes(sheet, kBoxes))
                time = MillisecondsSince(start);
        });
        return time;
    };
    Compare(
        "open, 10 boxes", Rounds(kRounds), [&] { return untilPainted(OpenApplet); },
        [&] { return untilPainted(OpenFloor); });
}

void MeasureRescan(int boxesPerComputer, int computers, int rounds)
{
    PlugIn(boxesPerComputer, computers - 1);
    const int boxes = boxesPerComputer * computers;
    const auto rescan = [&](const Work& open, bool commandGoesToPage) {
        double time = 0;
        WithSheet(open, [&](WindowRef sheet) {
            const auto scan = [&] {
                (commandGoesToPage ? CurrentPage(sheet) : sheet).SendMessage(WM_COMMAND, ID_FIND_SERVERS);
                ::RedrawWindow(sheet, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            };
            // The first fills the tree that the second has to empty.
            scan();
            time = Time(scan);
            if (!HasBoxes(sheet, boxes))
                time = 0;
        });
        return time;
    };
    Compare(
        Printf("rescan, %d boxes", boxes), Rounds(rounds), [&] { return rescan(OpenApplet, false); },
        [&] { return rescan(OpenFloor, true); });
}

/// A full report of `count` lines, with events as long as the driver's longer ones.
std::vector<CString> DiagnosisLines(std::size_t count)
{
    std::vector<CString> lines = {"DAXO-KEY Driver Diagnosis Information",
                                  "Access via kernel driver, version 6.01:",
                                  "  Port USB is 2.",
                                  "",
                                  "Date \tTime        \tEvent",
                                  CString(5, '-') + '\t' + CString(12, '-') + '\t' + CString(60, '-')};
    while (lines.size() < count)
        lines.push_back(Printf("24.12\t18:30:05:%03zu\tPort 1: error in sending serial 7-4660, byte %zu [0]",
                               lines.size() % 1000, lines.size()));
    return lines;
}

void MeasureDiagnosisSave()
{
    constexpr std::size_t kLines = 100'000;
    constexpr double kMostSaveRatio = 2;
    constexpr int kRounds = 5;
    constexpr char kSaved[] = "C:\\bench.dxc";
    constexpr char kPlain[] = "C:\\bench-plain.dxc";

    // The writer behind the Diagnosis page's "Save As", which the bench has linked in; the plain write gets its bytes.
    const std::vector<CString> lines = DiagnosisLines(kLines);
    WriteDiagnosisFile(lines, kSaved);
    const std::string bytes = test::FileContents(kSaved);
    const auto save = [&] { return Time([&] { WriteDiagnosisFile(lines, kSaved); }); };
    const auto plainWrite = [&] {
        bool done = false;
        const double time = Time([&] {
            const UniqueKernelHandle file(
                ::CreateFileA(kPlain, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD written = 0;
            done = ::WriteFile(file.Get(), bytes.data(), bytes.size(), &written, nullptr) && written == bytes.size();
        });
        return done ? time : 0;
    };
    if (bytes.size() < kLines)
        ReportUnmeasured("save a 100000-line diagnosis", "nothing was saved");
    else
        Compare("save a 100000-line diagnosis", Rounds(kRounds), save, plainWrite, kMostSaveRatio);
}

/// A system report of 3,000 values written through the settings store, into a file that the store writes itself: it
/// holds the lines of a driver's report, which the system's writer would rewrite.
void MeasureIniWrites()
{
    constexpr int kSections = 30;
    constexpr int kValuesPerSection = 100;
    constexpr std::size_t kDriverLines = 8;
    constexpr int kRounds = 3;
    constexpr char kOurs[] = "C:\\bench.dxc";
    constexpr char kFloor[] = "C:\\bench-plain.dxc";
    constexpr char kLineEnd[] = "\r\n";

    std::string start = "[DAXO-SYSTEMS Control File]\r\nGuid={00080000-0000-1100-8002-0000D7E2A94B}\r\n"
                        "Description=DAXO-KEY System Report file\r\nVersion=5.01\r\n[Driver]\r\n";
    for (const CString& line : DiagnosisLines(kDriverLines))
        start += line + kLineEnd;
    struct Value
    {
        CString section;
        CString key;
        CString value;
    };
    std::vector<Value> values;
    for (int section = 0; section < kSections; ++section)
    {
        for (int key = 0; key < kValuesPerSection; ++key)
            values.push_back({Printf("Section %02d", section), Printf("Value%03d", key),
                              Printf("Access to service %d succeeded, error = 0 (The operation completed.)", key)});
    }

    // Each value reads back, and the store kept the driver's lines as they were.
    const auto holdsAll = [&](const char* path) {
        std::string lines(kKilobyte * kKilobyte, '\0');
        for (int section = 0; section < kSections; ++section)
        {
            CString expected;
            for (int key = 0; key < kValuesPerSection; ++key)
            {
                const Value& written = values[section * kValuesPerSection + key];
                expected += written.key + '=' + written.value + '\0';
            }
            const DWORD size = ::GetPrivateProfileSectionA(values[section * kValuesPerSection].section.c_str(),
                                                           lines.data(), lines.size(), path);
            if (std::string_view(lines.data(), size) != expected)
                return false;
        }
        return true;
    };
    const auto ours = [&] {
        test::PutFile(kOurs, start);
        const double time = Time([&] {
            dxs::ProfilingWinIni store(false);
            store.SetFile(kOurs);
            for (const auto& [section, key, value] : values)
            {
                store.SetSection(section);
                store.WriteString(key, value);
            }
            std::ignore = store.Flush();
        });
        return holdsAll(kOurs) && test::FileContents(kOurs).starts_with(start) ? time : 0;
    };
    const auto floor = [&] {
        test::PutFile(kFloor, start);
        const double time = Time([&] {
            for (const auto& [section, key, value] : values)
                ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), kFloor);
            ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, kFloor);
        });
        return holdsAll(kFloor) ? time : 0;
    };
    Compare("write 3000 INI values", Rounds(kRounds), ours, floor);
}

/// How long the Diagnosis page takes to show what a driver holds that never runs out of records, which fill every
/// block.
void MeasureDiagnosisPage()
{
    constexpr int kRounds = 3;
    // Reading the records past the bound alone takes the page to three times that.
    constexpr double kMostMs = 500;

    ShowEveryPage();
    // "Buffer overflow", four bytes each.
    constexpr std::string_view kRecord = "0C000200";
    CString records;
    for (std::size_t size = 0; size + kRecord.size() / 2 <= zks::api::kDiagnosisBlockSize; size += kRecord.size() / 2)
        records += kRecord;
    SetScenario("port USB\nlie Diagnose2 at=0 bytes=" + records + "\n");
    const CString full = dxs::StringBase::FromId(IDS_DIAGNOSIS_VIEW_FULL) + "\r\n";
    const auto show = [&] {
        double time = 0;
        WithSheet(OpenApplet, [&](WindowRef sheet) {
            const double shown = Time([&] {
                sheet.SendMessage(PSM_SETCURSELID, 0, MAKEINTRESOURCEA(IDD_DIAGNOSIS));
                ::RedrawWindow(sheet, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            });
            if (CurrentPage(sheet).GetDlgItem(IDC_DIAGNOSIS_EVENTS).GetWindowText().ends_with(full))
                time = shown;
        });
        return time;
    };

    std::vector<double> times;
    for (int round = 0; round < Rounds(kRounds); ++round)
        times.push_back(show());
    const double time = Median(times);
    if (std::ranges::min(times) <= 0)
        ReportUnmeasured("show an endless diagnosis", "the page did not fill its view");
    else
        ReportTime("show an endless diagnosis", Printf("%.0f ms, at most %.0f ms", time, kMostMs), time, kMostMs);
}

void MeasureContainer()
{
    constexpr std::size_t kMegabyte = kKilobyte * kKilobyte;
    constexpr std::uint32_t kMegabytes = 256;
    constexpr std::size_t kMostHeap = 4 * kMegabyte;
    constexpr int kRounds = 5;

    const CString path =
        test::ContainerBuilder().Contents(CString(kMegabyte, 'x'), kMegabytes).WriteTo("C:\\bench.dxb");
    const auto check = [&] {
        dxs::DaxoBiffFile file({});
        file.Open(path);
        file.VerifyContentsCrc();
    };
    const auto plainCheck = [&] {
        const UniqueKernelHandle file = test::LockFile(path);
        Bytes piece(kMegabyte);
        volatile std::uint32_t crc = 0;
        for (DWORD size = 0; ::ReadFile(file.Get(), piece.data(), piece.size(), &size, nullptr) && size > 0;)
            crc = test::PlainCrc32(ByteView(piece).first(size), crc);
    };
    Compare(
        "check 256 MB container", Rounds(kRounds), [&] { return Time(check); }, [&] { return Time(plainCheck); });

    TakePeakAllocation();
    check();
    const std::size_t peak = TakePeakAllocation();
    Report("  its heap", Printf("%zu bytes, under 4 MB", peak), peak < kMostHeap);
}

/// What the system's own label control loses for good, in bytes: Wine's forgets a block for each one.
std::ptrdiff_t LossPerLabel()
{
    constexpr int kLabels = 1000;

    const auto before = static_cast<std::ptrdiff_t>(HeapInUse());
    for (int count = 0; count < kLabels; ++count)
    {
        const WindowRef label(
            ::CreateWindowExA(0, "Static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        label.SendMessage(WM_SETFONT, ::GetStockObject(DEFAULT_GUI_FONT));
        ::DestroyWindow(label);
    }
    return (static_cast<std::ptrdiff_t>(HeapInUse()) - before) / kLabels;
}

LRESULT CALLBACK CountLabels(int code, WPARAM window, LPARAM details)
{
    std::array<char, MAX_PATH> windowClass{};
    if (code == HCBT_CREATEWND &&
        ::GetClassNameA(reinterpret_cast<HWND>(window), windowClass.data(), windowClass.size()))
        g_labels += EqualsNoCase(windowClass.data(), "Static");
    return ::CallNextHookEx(nullptr, code, window, details);
}

void MeasureLeaks()
{
    // Enough to tell a leak in each opening from the system's caches also in a quick run.
    const int openings = g_quick ? 20 : 200;
    constexpr int kWarmUp = 2;
    constexpr std::ptrdiff_t kMostGrowth = 64 * kKilobyte;

    ShowEveryPage();
    PlugIn(2, 2);

    const UniqueHandle<HHOOK, ::UnhookWindowsHookEx> counter(
        ::SetWindowsHookExA(WH_CBT, CountLabels, nullptr, ::GetCurrentThreadId()));
    std::ptrdiff_t heap = 0;
    std::ptrdiff_t handles = 0;
    for (int opening = 1; opening <= openings; ++opening)
    {
        WithSheet(OpenApplet, [](WindowRef sheet) {
            sheet.SendMessage(WM_COMMAND, ID_FIND_SERVERS);
            const WindowRef tabs(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)));
            for (int page = 0; page < tabs.SendMessage(TCM_GETITEMCOUNT); ++page)
            {
                sheet.SendMessage(PSM_SETCURSEL, page);
                ::RedrawWindow(sheet, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            }
        });
        if (opening == kWarmUp)
            g_labels = 0;
        if (opening == kWarmUp || opening == openings)
        {
            heap = static_cast<std::ptrdiff_t>(HeapInUse()) - heap;
            handles = static_cast<std::ptrdiff_t>(OpenHandles()) - handles;
        }
    }

    const std::ptrdiff_t labels = g_labels;
    const std::ptrdiff_t systemLoss = labels * LossPerLabel();
    Report(Printf("%d openings, every page", openings), Printf("%td bytes more heap, at most 64 KB", heap - systemLoss),
           heap - systemLoss <= kMostGrowth);
    std::printf("%-28s (and %td that the system's labels lose)\n", "", systemLoss);
    Report("", Printf("%td more handles, at most none", handles), handles <= 0);
}

} // namespace

/// bench APPLET [--quick]
int main(int argc, char** argv)
{
    ::SetEnvironmentVariableA("ZK_SCENARIO", kScenarioFile);
    g_quick = argc == 3 && std::string_view(argv[2]) == kQuickOption;
    g_applet = argc == 2 || g_quick ? ::LoadLibraryA(argv[1]) : nullptr;
    if (!g_applet)
        return EXIT_FAILURE;

    MeasureOpening();
    MeasureRescan(/*boxesPerComputer=*/5, /*computers=*/10, /*rounds=*/15);
    MeasureRescan(/*boxesPerComputer=*/50, /*computers=*/100, /*rounds=*/3);
    MeasureContainer();
    MeasureDiagnosisSave();
    MeasureIniWrites();
    MeasureDiagnosisPage();
    MeasureLeaks();
    if (!g_allMeasured)
        std::printf("Some figures could not be measured.\n");
    return g_allMet && g_allMeasured ? EXIT_SUCCESS : EXIT_FAILURE;
}
