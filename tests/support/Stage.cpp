#include "support/Stage.h"

#include "framework/ScopeExit.h"
#include "framework/WindowRef.h"
#include "support/Isolated.h"
#include "support/RegistryValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

namespace test
{
namespace
{

constexpr UINT_PTR kIdleTimer = 1;
constexpr SIZE_T kProgramStackSize = 4 << 20;

bool IsDialog(HWND window)
{
    return ClassOf(window) == "#32770";
}

HMODULE ModuleOf(HWND window)
{
    return reinterpret_cast<HMODULE>(::GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

void Cancel(HWND popup)
{
    if (IsPopupMenu(popup))
    {
        ::EndMenu();
        return;
    }

    UINT answer = IDCANCEL;
    if (IsMessageBox(popup))
    {
        ADD_FAILURE() << "unexpected message box: " << MessageBoxText(popup);
        for (const UINT button : {IDOK, IDNO, IDABORT, IDCANCEL})
        {
            if (WindowRef(popup).GetDlgItem(button).IsWindowVisible())
                answer = button;
        }
    }
    WindowRef(popup).SendMessage(WM_COMMAND, answer);
}

void CALLBACK CancelOnceVisible(HWND box, UINT, UINT_PTR timer, DWORD)
{
    if (!::IsWindowVisible(box))
        return;
    ::KillTimer(box, timer);
    Cancel(box);
}

} // namespace

Stage::Stage() : m_hook(::SetWindowsHookExA(WH_CBT, &WatchCreation, nullptr, ::GetCurrentThreadId()))
{
    s_current = this;
}

Stage::~Stage()
{
    if (m_programFiber)
    {
        CloseUntil(0, [this] { return m_runningActions.empty() && std::ranges::none_of(OpenPopups(), IsMessageBox); });
        m_ending = true;
        ::SwitchToFiber(m_programFiber);
        ::DeleteFiber(m_programFiber);
        ::ConvertFiberToThread();
    }
    s_current = nullptr;
}

Stage& Stage::Current()
{
    return *s_current;
}

void Stage::Perform(Action action)
{
    if (m_programHasControl)
        throw DriverError("the program's side cannot play the user");
    if (!m_programFiber)
        StartProgram();

    m_nextAction = std::move(action);
    const ScopedValue running(m_programHasControl, true);
    ::SwitchToFiber(m_programFiber);
}

std::vector<HWND> Stage::OpenPopups(std::size_t mark) const
{
    std::vector<HWND> open;
    std::ranges::copy_if(m_popups | std::views::drop(mark), std::back_inserter(open), ::IsWindowVisible);
    return open;
}

void Stage::CloseUntil(std::size_t mark, const std::function<bool()>& isDone)
{
    constexpr int kPoliteAttempts = 10;
    for (int attempt = 0; !isDone(); ++attempt)
    {
        const std::vector<HWND> open = OpenPopups(mark);
        if (attempt < kPoliteAttempts && !open.empty())
            Perform([top = open.back()] { Cancel(top); });
        else
            Perform([] { ::PostQuitMessage(0); });
    }
}

void Stage::StartProgram()
{
    m_idleWindow.Reset(
        ::CreateWindowExA(0, "Message", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    ::SetWindowLongPtrA(m_idleWindow.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IdleProc));
    m_testFiber = ::ConvertThreadToFiber(nullptr);
    m_programFiber = ::CreateFiberEx(kProgramStackSize, kProgramStackSize, 0, &ProgramMain, nullptr);
    if (!m_idleWindow || !m_testFiber || !m_programFiber)
        throw DriverError("cannot start the program's fiber");
}

// The message loop of a host program.
void CALLBACK Stage::ProgramMain(void*)
{
    Stage& stage = Current();
    stage.RunNextAction();
    while (!stage.m_ending)
    {
        MSG message{};
        if (::GetMessageW(&message, nullptr, 0, 0) > 0)
        {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    ::SwitchToFiber(stage.m_testFiber);
}

// A timer's message has the lowest priority: it arrives only when nothing is posted and nothing needs painting.
LRESULT CALLBACK Stage::IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return ::DefWindowProcA(window, message, wParam, lParam);
    if (Current().m_programHasControl && Current().WaitsForUser())
        Current().HandOverToTest();
    return 0;
}

bool Stage::WaitsForUser() const
{
    // The system's dialogs only show themselves once their loop has run for a while.
    const auto isAboutToShow = [](HWND popup) {
        return (IsMessageBox(popup) || IsFileDialog(popup)) && !::IsWindowVisible(popup);
    };
    if (std::ranges::any_of(m_popups, isAboutToShow))
        return false;

    // An action that dispatches messages without having opened anything is in the middle of a long operation.
    return m_runningActions.empty() || !OpenPopups(m_runningActions.back()).empty();
}

void Stage::HandOverToTest()
{
    ::KillTimer(m_idleWindow.Get(), kIdleTimer);
    ::SwitchToFiber(m_testFiber);
    RunNextAction();
}

void Stage::RunNextAction()
{
    ::SetTimer(m_idleWindow.Get(), kIdleTimer, USER_TIMER_MINIMUM, nullptr);
    const Action action = std::exchange(m_nextAction, {});
    if (!action)
        return;

    m_runningActions.push_back(Mark());
    try
    {
        action();
    }
    catch (...)
    {
        ADD_FAILURE() << "an exception left an action";
    }
    m_runningActions.pop_back();
}

LRESULT CALLBACK Stage::WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && !(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD))
    {
        if (IsDialog(window) || IsPopupMenu(window))
            Current().m_popups.push_back(window);

        // The test itself is blocked by this one, so it cannot answer.
        if (IsMessageBox(window) && !Current().m_programHasControl)
            ::SetTimer(window, kIdleTimer, USER_TIMER_MINIMUM, &CancelOnceVisible);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string ClassOf(HWND window)
{
    char name[MAX_PATH] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

bool IsPopupMenu(HWND window)
{
    return ClassOf(window) == "#32768";
}

bool IsMessageBox(HWND window)
{
    // Under Wine a message box belongs to no module at all.
    return IsDialog(window) && (!ModuleOf(window) || ModuleOf(window) == ::GetModuleHandleA("user32.dll"));
}

bool IsFileDialog(HWND window)
{
    return IsDialog(window) && !IsMessageBox(window) && ModuleOf(window) == ::GetModuleHandleA("comdlg32.dll");
}

std::string MessageBoxText(HWND box)
{
    constexpr UINT kTextControl = 0xFFFF;
    return WindowRef(box).GetDlgItemText(kTextControl);
}

} // namespace test
