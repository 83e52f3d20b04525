#pragma once

#include "base/Exception.h"
#include "framework/Win32.h"

namespace dxs
{

enum class FileErrorSubject
{
    File,
    Drive,
};

/// How the user is told that a call on a file has failed.
struct FileError
{
    DWORD systemError;
    ErrorCode code;
    FileErrorSubject subject;
};

/// The message that `systemError` has of its own, or else `fallback`.
FileError ExplainFileError(DWORD systemError, ErrorCode fallback);

} // namespace dxs
