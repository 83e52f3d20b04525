#pragma once

#include "base/CriticalSection.h"
#include "base/File.h"
#include "base/StringBase.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>

namespace dxs
{

/// Where a console's characters go: to the standard output at once, or line by line to a callback.
class ConsoleStreamBuf : public std::streambuf
{
public:
    /// Receives a line with CR LF at its end, or a piece of 201 characters of a longer one.
    using OutputCallback = std::function<void(const char* line)>;

    /// An open log file gets a copy of every character.
    explicit ConsoleStreamBuf(OutputCallback callback = {}, std::unique_ptr<File> logFile = {});
    ~ConsoleStreamBuf() override;

protected:
    int_type overflow(int_type character) override;

private:
    void Collect(char character);
    void Log(char character);

    OutputCallback m_callback;
    StringBase m_line;
    std::unique_ptr<File> m_logFile;
    std::size_t m_logColumn = 0;
};

/// The stream of programs that report to a text console. A failure of the log file is raised as FileException.
class Console : public std::iostream
{
public:
    /// Writes to the standard output, through a buffer that all such consoles share.
    Console();
    explicit Console(ConsoleStreamBuf& buffer);

    /// Asks the user to press a key, without a line end and without waiting for it.
    virtual void PromptContinue();

private:
    CriticalSection m_promptLock;
};

} // namespace dxs
