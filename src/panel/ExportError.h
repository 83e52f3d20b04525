#pragma once

#include "framework/Exception.h"
#include "ui/UfxOsVersion.h"

#include <concepts>
#include <cstdint>

/// What ZktGetLastError answers. The installer adds its own error numbers.
enum class ExportError : std::uint32_t
{
    None = 0,
    BadText = 13, ///< A text is missing or holds a control character.
    WriteFailed = 14,
    DialogLibrary = 15,
    Unavailable = 16, ///< The sheet is already open, or a wide-character form was called.
    ValueMissing = 17,
    BaseLibrary = 100,
    RestartNeeded = 104,
    WindowsTooOld = 106,
    BadPage = 107,
    NoRoom = 110, ///< Out of memory, or the caller's buffer is too small.
    Unexpected = 400,
};

/// The outcome of the last exported function.
struct ExportErrorState
{
    ExportError lastError = ExportError::None;
    std::uint32_t lastApiError = 0;
};

/// The last error for an exception of the window layer.
ExportError ExportErrorFromException(const CException& error);

/// The last error for the exception that is being handled, whatever it is.
ExportError ExportErrorFromCurrentException() noexcept;

/// Clears the last error; false, with the last error set, if Windows is too old.
[[nodiscard]] bool CheckOsVersion(ExportErrorState& state, CUfxOsVersion os = {});

/// The frame of an exported function: CheckOsVersion, then `work`, whose result or exception becomes the last error.
/// True for success.
bool RunExport(ExportErrorState& state, std::invocable auto work) noexcept
{
    try
    {
        if (CheckOsVersion(state))
            state.lastError = work();
    }
    catch (...)
    {
        state.lastError = ExportErrorFromCurrentException();
    }
    return state.lastError == ExportError::None;
}
