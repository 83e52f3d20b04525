#pragma once

// Lets a test play the user in plain, linear code while the program sits in a modal loop.
//
// The program runs on a fiber of its own. It gets control for one action at a time and gives it back when it waits for
// the user again, with every posted message handled and every window painted. Both sides share one thread, so a test
// may read windows and objects directly, and nothing depends on how fast the machine is.

#include "framework/UniqueHandle.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace test
{

/// Ends a test that asked for something no user could do.
class DriverError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The windows of one test; the test programs' `main` holds one for each. A message box that nobody answers fails the
/// test and is dismissed.
class Stage
{
public:
    using Action = std::function<void()>;

    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    static Stage& Current();

    /// Runs `action` as the program, until it has returned or has opened a window and waits there. In that case it goes
    /// on later, so it must own what it uses.
    void Perform(Action action);

    /// Lets the program handle whatever is waiting for it.
    void Settle() { Perform({}); }

    /// How many dialogs and menus have been made so far: a mark for the functions below.
    std::size_t Mark() const { return m_popups.size(); }

    /// The visible dialogs, message boxes and menus made since `mark`, the oldest first.
    std::vector<HWND> OpenPopups(std::size_t mark = 0) const;

    /// Cancels what has been opened since `mark` until `isDone`. A message box among it fails the test.
    void CloseUntil(std::size_t mark, const std::function<bool()>& isDone);

private:
    static LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK ProgramMain(void*);

    void StartProgram();
    bool WaitsForUser() const;
    void HandOverToTest();
    void RunNextAction();

    static inline Stage* s_current = nullptr;

    UniqueHandle<HHOOK, ::UnhookWindowsHookEx> m_hook;
    UniqueHandle<HWND, ::DestroyWindow> m_idleWindow;
    void* m_testFiber = nullptr;
    void* m_programFiber = nullptr;
    bool m_programHasControl = false;
    bool m_ending = false;
    Action m_nextAction;
    std::vector<HWND> m_popups;
    std::vector<std::size_t> m_runningActions; ///< The mark at the start of each, the innermost last.
};

std::string ClassOf(HWND window);
bool IsPopupMenu(HWND window);
bool IsMessageBox(HWND window);
bool IsFileDialog(HWND window);
std::string MessageBoxText(HWND box);

} // namespace test
