#pragma once

#include "install/InstallException.h"

#include <functional>

/// How a step has ended: without an error, or with one and the button that the user chose for it.
struct StepOutcome
{
    InstallError error = InstallError::None;
    int answer = 0;
};

/// Whoever answers the installer's questions.
class InstallUser
{
public:
    /// Shows a text with the buttons of an MB_ style, and returns the button chosen.
    using Ask = std::function<int(const CString& text, UINT style)>;

    /// Nobody: nothing is shown, and every question gets its quiet answer.
    InstallUser() = default;
    explicit InstallUser(Ask ask) : m_ask(std::move(ask)) {}

    /// The person in front of the screen, through message boxes.
    static InstallUser Interactive();

    /// Puts an error to the user and returns the button chosen; 0 for an error that is not worth a message.
    int ReportInstallError(const CInstallException& error) const;

    /// Runs a step and reports its error. Retry repeats the step, and Abort passes the error on.
    StepOutcome Run(const std::function<void()>& step) const;

    void Tell(const CString& text, UINT style) const;

    /// Says that a run has ended with an error.
    void TellAborted(const CUfxException& error) const;

private:
    Ask m_ask;
};

/// Lets the windows behind a message box repaint before the next step blocks the thread again.
void PumpMessages();
