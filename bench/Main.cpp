// Measures the release applet against floors of plain code, and fails if it misses a limit. scripts/bench runs it.

#include "base/formats/DaxoBiffFile.h"
#include "bench/PlainSheet.h"
#include "bench/Usage.h"
#include "framework/Registry.h"
#include "framework/WindowRef.h"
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

using Clock = std::chrono::steady_clock;
using Work = std::function<void()>;
using SheetWork = std::function<void(WindowRef sheet)>;

HMODULE g_applet = nullptr;
SheetWork g_whenIdle;
std::ptrdiff_t g_labels = 0;
bool g_allMet = true;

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

void Report(const CString& work, const CString& figure, bool met)
{
    std::printf("%-28s %-52s %s\n", work.c_str(), figure.c_str(), met ? "ok" : "MISSED");
    std::fflush(stdout);
    g_allMet = g_allMet && met;
}

/// Runs both in turn, after a round to warm up; each answers its own milliseconds.
void Compare(const CString& work, int rounds, const std::function<double()>& ours, const std::function<double()>& floor)
{
    ours();
    floor();
    std::vector<double> times;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
    {
        times.push_back(ours());
        ratios.push_back(times.back() / floor());
    }
    const double ratio = Median(ratios);
    Report(work, Printf("%.2f times the floor (%.0f ms), at most %.2f", ratio, Median(times), kMostRatio),
           ratio <= kMostRatio);
}

void PlugIn(int localBoxes, int servers)
{
    CString scenario = Printf("port USB\nbox 3-1 copies=%d\nentry 0 10 13 limit=5\n", localBoxes);
    for (int server = 1; server <= servers; ++server)
        scenario += Printf("server s%d address=192.0.2.%d\nport USB\nbox 3-1 copies=%d\nentry 0 10 13\n", server,
                           server, localBoxes);
    test::PutFile(kScenarioFile, scenario);

    constexpr DWORD kUntilNoticedMs = 300;
    ::Sleep(kUntilNoticedMs);
}

void OpenApplet()
{
    FindExport<LONG_PTR(HWND, UINT, LPARAM, LPARAM)>(g_applet, "CPlApplet")(nullptr, CPL_DBLCLK, 0, 0);
}

void OpenFloor()
{
    RunPlainSheet(g_applet, kTitle);
}

/// Opens a sheet, does `work` once everything is painted, and cancels the sheet.
void WithSheet(const Work& open, SheetWork work)
{
    // A timer's message comes only after all others, painting included.
    g_whenIdle = std::move(work);
    ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        const WindowRef sheet(::FindWindowA(nullptr, kTitle));
        g_whenIdle(sheet);
        sheet.PostMessage(WM_COMMAND, IDCANCEL);
    });
    open();
}

WindowRef CurrentPage(WindowRef sheet)
{
    return WindowRef(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETCURRENTPAGEHWND)));
}

void ExpectBoxes(WindowRef sheet, int boxes)
{
    if (CurrentPage(sheet).GetDlgItem(IDC_BOX_TREE).SendMessage(TVM_GETCOUNT) < boxes)
        Report("the scan", "did not find the boxes", false);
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
            time = MillisecondsSince(start);
            ExpectBoxes(sheet, kBoxes);
        });
        return time;
    };
    Compare(
        "open, 10 boxes", kRounds, [&] { return untilPainted(OpenApplet); }, [&] { return untilPainted(OpenFloor); });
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
            ExpectBoxes(sheet, boxes);
        });
        return time;
    };
    Compare(
        Printf("rescan, %d boxes", boxes), rounds, [&] { return rescan(OpenApplet, false); },
        [&] { return rescan(OpenFloor, true); });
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
        "check 256 MB container", kRounds, [&] { return Time(check); }, [&] { return Time(plainCheck); });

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
    constexpr int kOpenings = 200;
    constexpr int kWarmUp = 2;
    constexpr std::ptrdiff_t kMostGrowth = 64 * kKilobyte;

    const auto view =
        registry::CreateKey(HKEY_CURRENT_USER, R"(Software\DAXO-SYSTEMS\DAXO-KEY\General\CurrentVersion)", KEY_WRITE);
    std::ignore = registry::WriteNumber(view.Get(), "CplAdvancedView", 1);
    PlugIn(2, 2);

    const UniqueHandle<HHOOK, ::UnhookWindowsHookEx> counter(
        ::SetWindowsHookExA(WH_CBT, CountLabels, nullptr, ::GetCurrentThreadId()));
    std::ptrdiff_t heap = 0;
    std::ptrdiff_t handles = 0;
    for (int opening = 1; opening <= kOpenings; ++opening)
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
        if (opening == kWarmUp || opening == kOpenings)
        {
            heap = static_cast<std::ptrdiff_t>(HeapInUse()) - heap;
            handles = static_cast<std::ptrdiff_t>(OpenHandles()) - handles;
        }
    }

    const std::ptrdiff_t labels = g_labels;
    const std::ptrdiff_t systemLoss = labels * LossPerLabel();
    Report("200 openings, every page", Printf("%td bytes more heap, at most 64 KB", heap - systemLoss),
           heap - systemLoss <= kMostGrowth);
    std::printf("%-28s (and %td that the system's labels lose)\n", "", systemLoss);
    Report("", Printf("%td more handles, at most none", handles), handles <= 0);
}

} // namespace

int main(int argc, char** argv)
{
    ::SetEnvironmentVariableA("ZK_SCENARIO", kScenarioFile);
    g_applet = argc == 2 ? ::LoadLibraryA(argv[1]) : nullptr;
    if (!g_applet)
        return EXIT_FAILURE;

    MeasureOpening();
    MeasureRescan(/*boxesPerComputer=*/5, /*computers=*/10, /*rounds=*/15);
    MeasureRescan(/*boxesPerComputer=*/50, /*computers=*/100, /*rounds=*/3);
    MeasureContainer();
    MeasureLeaks();
    return g_allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
