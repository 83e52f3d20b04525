#pragma once

#include "base/FileString.h"
#include "base/StringBase.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace dxs
{

/// The number of an error, which is also the string-table id of its text (resources/ErrorIds.h).
using ErrorCode = std::int64_t;

/// Names what is being worked on for as long as it lives. Exceptions constructed meanwhile carry that as their
/// location. Guards nest in scope order.
class ErrorLocation
{
public:
    /// With `joinsOuter` the location starts with that of the enclosing guard; without, it starts here.
    ErrorLocation(StringBase text, bool joinsOuter);
    ~ErrorLocation();
    ErrorLocation(const ErrorLocation&) = delete;
    ErrorLocation& operator=(const ErrorLocation&) = delete;

    /// The texts of the joined guards from the outermost to the innermost, separated by ", ".
    [[nodiscard]] static StringBase Current();

private:
    StringBase m_text;
    bool m_joinsOuter;
    const ErrorLocation* m_outer;
};

/// An error of the libraries: its number, the texts for "%1" to "%3" of its message, and where the work stood.
/// The number's range gives the severity. The first number of each range takes its message from the first parameter.
class Exception : public std::exception
{
public:
    Exception();
    /// A context is added to the current location.
    explicit Exception(ErrorCode code, StringBase first = {}, StringBase second = {}, StringBase third = {},
                       const StringBase& context = {});

    [[nodiscard]] ErrorCode GetCode() const { return m_code; }
    void SetCode(ErrorCode code) { m_code = code; }

    /// Index 0 is the text for "%1".
    [[nodiscard]] const StringBase& GetParameter(std::size_t index) const { return m_parameters.at(index); }
    void SetParameter(std::size_t index, StringBase text) { m_parameters.at(index) = std::move(text); }

    [[nodiscard]] const StringBase& GetLocation() const { return m_location; }
    void SetLocation(StringBase location) { m_location = std::move(location); }

    /// One line such as "ruriru64: fatal error ZK1147 - item not found.". All exceptions share one text, so the
    /// characters last only until the next message is built.
    [[nodiscard]] const char* what() const noexcept override;

    /// Sets the letters, at most 15, in front of the error number in every message.
    static void SetPrefix(std::string_view prefix);

    /// Builds the shared message from the exception's number and the given texts.
    static const char* BuildMessage(const Exception& exception, const StringBase& first, const StringBase& second,
                                    const StringBase& third, const StringBase& location);

private:
    ErrorCode m_code = 0;
    std::array<StringBase, 3> m_parameters;
    StringBase m_location;
};

/// An error about a file. The file's display form is "%1" of the message; the parameters follow as "%2" and "%3".
class FileException : public Exception
{
public:
    FileException(ErrorCode code, const StringBase& fileName, std::uint32_t systemError = 0, StringBase first = {},
                  StringBase second = {}, const StringBase& context = {});

    [[nodiscard]] const FileString& GetFileName() const { return m_fileName; }
    void SetFileName(FileString fileName) { m_fileName = std::move(fileName); }
    /// The Windows error of the failed operation, or 0. It is not part of the message.
    [[nodiscard]] std::uint32_t GetSystemError() const { return m_systemError; }

    [[nodiscard]] const char* what() const noexcept override;

private:
    FileString m_fileName;
    std::uint32_t m_systemError;
};

/// Asks Application::ReportException to end the process with the error number as exit code.
class AbortException : public Exception
{
public:
    /// The exit code for which the user is told that they have aborted the program.
    static constexpr ErrorCode kAbortedByUser = 11;

    using Exception::Exception;
};

} // namespace dxs
