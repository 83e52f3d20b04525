#include "framework/UniqueHandle.h"
#include "support/Isolated.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <optional>
#include <span>

namespace
{

constexpr DWORD kTestTimeoutMs = 180'000;

[[noreturn]] void Abandon(const char* reason)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("[  FAILED  ] %s: %s\n", test ? test->name() : "outside any test", reason);
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

// Names the place of a crash, for addr2line, instead of waiting in the debugger's dialog.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash)
{
    constexpr ULONG kMostFrames = 40;
    void* frames[kMostFrames];
    std::printf("exception 0x%08lX at %p; stack:", crash->ExceptionRecord->ExceptionCode,
                crash->ExceptionRecord->ExceptionAddress);
    for (void* frame : std::span(frames, ::CaptureStackBackTrace(0, kMostFrames, frames, nullptr)))
        std::printf(" %p", frame);
    std::printf("\n");
    Abandon("crashed");
}

/// Isolates every test, and ends the program when one hangs.
class Supervisor : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        ::CreateTimerQueueTimer(&m_watchdog, nullptr, OnTimeout, nullptr, kTestTimeoutMs, 0, WT_EXECUTEONLYONCE);
        m_isolation.emplace();
        m_stage.emplace();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        m_stage.reset();
        m_isolation.reset();
        ::DeleteTimerQueueTimer(nullptr, m_watchdog, INVALID_HANDLE_VALUE);
    }

    static void CALLBACK OnTimeout(void*, BOOLEAN) { Abandon("timed out"); }

    HANDLE m_watchdog = nullptr;
    std::optional<test::Isolation> m_isolation;
    std::optional<test::Stage> m_stage;
};

} // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(OnCrash);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Supervisor);
    return RUN_ALL_TESTS();
}
