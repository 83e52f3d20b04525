#pragma once

// Plays the user of real dialogs and sheets:
//
//     test::Session sheet([&] { return mySheet.DoModal(); });
//     sheet.SelectPage("Network");
//     sheet[IDC_PORT].Type("70000");
//     sheet[IDOK].Click();
//     EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("out of range"));
//     sheet[IDCANCEL].Click();
//     EXPECT_EQ(sheet.Result(), IDCANCEL);
//
// Everything runs on the test's thread, and between two lines the program stands still. So a test may use the
// program's objects directly; only a call that may wait for the user goes into a Session.

#include "support/MenuDriver.h"
#include "support/Stage.h"
#include "support/Window.h"

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>

namespace test
{

/// A call that may wait for the user, and at the same time the dialog or sheet that it shows (the outermost one, and
/// after that has closed the next). Declare it after everything that the call uses.
class Session : public Window
{
public:
    /// Runs `call`, which returns nothing or a number, until it returns or waits for the user.
    template <std::invocable Call>
    explicit Session(Call call) : Window(nullptr)
    {
        Start([call]() mutable -> INT_PTR {
            if constexpr (std::is_void_v<std::invoke_result_t<Call&>>)
                return call(), 0;
            else
                return static_cast<INT_PTR>(call());
        });
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Cancels whatever is still open. An unanswered message box fails the test, and so does an exception that Result
    /// has not been asked for.
    ~Session() override;

    WindowRef Handle() const override;

    bool IsRunning() const { return m_running; }

    /// What the call returned; raises what it raised. Raises DriverError while it is still running.
    INT_PTR Result();

private:
    void Start(std::function<INT_PTR()> call);

    std::size_t m_mark = Stage::Current().Mark();
    bool m_running = true;
    INT_PTR m_result = 0;
    std::exception_ptr m_error;
};

/// The dialog that was opened last and is still open, be it a message box or a file dialog. These functions raise
/// DriverError if what they are to work on is not on top.
Window TopDialog();

bool IsMessageBoxOpen();

/// Presses a button of the message box and returns its text. TopDialog() has its caption and buttons.
std::string AnswerMessageBox(UINT button = IDOK);

/// The file name that the file dialog offers.
std::string OfferedFileName();

/// Types a name into the file dialog and presses its OK button.
void AnswerFileDialog(std::string_view path);
void CancelFileDialog();

/// Lets the program handle the messages that are waiting for it.
void Settle();

/// Lets the program run, timers included, until `condition` holds. Raises DriverError after a minute.
void WaitUntil(const std::function<bool()>& condition);

/// Saves a window's picture as a .bmp file. The path may be Wine's: "Z:\\tmp\\page.bmp".
void SaveScreenshot(const Window& window, const std::string& path);

} // namespace test
