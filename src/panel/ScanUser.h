#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"

#include <exception>
#include <functional>
#include <utility>

/// Whoever answers a scan's questions and hears of the errors that end a part of it, and of what stands in the way of
/// the first scan.
class ScanUser
{
public:
    /// Shows a text with the buttons of an MB_ style, and returns the button chosen.
    using Ask = std::function<int(const CString& text, UINT style)>;
    using Report = std::function<void(const std::exception& error)>;

    /// Nobody: whatever cannot be read is left out at once, and nothing is told.
    ScanUser() = default;
    ScanUser(Ask ask, Report report) : m_ask(std::move(ask)), m_report(std::move(report)) {}

    /// Whether what has failed with `error` is to be read again.
    [[nodiscard]] bool WantsRetry(const std::exception& error) const;

    void ReportError(const std::exception& error) const;

    /// Shows a text that needs no answer.
    void Tell(const CString& text) const;

private:
    Ask m_ask;
    Report m_report;
};
