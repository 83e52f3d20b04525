#pragma once

#include "framework/Exception.h"
#include "framework/Text.h"
#include "framework/Win32.h"

#include <array>

/// The dialog library's error. It carries no text of its own, only what CUfxErrorMessage needs to build one.
class CUfxException : public CException
{
public:
    explicit CUfxException(UINT code, CString insert1 = {}, CString insert2 = {}, CString insert3 = {},
                           CString context = {});

    /// The string id of the message, which is also the number that the user sees.
    UINT GetCode() const { return m_code; }
    void SetCode(UINT code) { m_code = code; }

    /// What stands for "%1", "%2" and "%3" in the message.
    const std::array<CString, 3>& GetInserts() const { return m_inserts; }

    /// Names the object concerned (a file, a service, a field) and is shown before the message. May be empty.
    const CString& GetContext() const { return m_context; }
    void SetContext(CString context) { m_context = std::move(context); }

private:
    UINT m_code;
    std::array<CString, 3> m_inserts;
    CString m_context;
};

/// A Windows call on a file or folder has failed. Usually built by UfxMakeFileException.
class CUfxFileException : public CUfxException
{
public:
    CUfxFileException(UINT code, CString insert, CString fileName, DWORD osError);

    DWORD GetOsError() const { return m_osError; }
    /// The name as the caller gave it.
    const CString& GetFileName() const { return m_fileName; }

private:
    DWORD m_osError;
    CString m_fileName;
};

/// In place of a Windows error: take the thread's last error.
inline constexpr DWORD kUfxLastError = 0xFFFFFFFF;

[[noreturn]] void UfxThrowException(UINT code);
[[noreturn]] void UfxThrowException1(UINT code, const CString& insert1);
[[noreturn]] void UfxThrowException2(UINT code, const CString& insert1, const CString& insert2);
[[noreturn]] void UfxThrowException3(UINT code, const CString& insert1, const CString& insert2, const CString& insert3);
[[noreturn]] void UfxThrowExceptionCtx(UINT code, const CString& context, const CString& insert1,
                                       const CString& insert2);

/// The error for a failed call on `fileName`. Where the Windows error has a message of its own ("not found",
/// "locked"), that one replaces `code`. A message that does not name the file gets the file as its context.
[[nodiscard]] CUfxFileException UfxMakeFileException(const CString& fileName, UINT code, DWORD osError = kUfxLastError);
[[noreturn]] void UfxThrowFileException(const CString& fileName, UINT code, DWORD osError = kUfxLastError);

/// Makes the file the exception's context.
void UfxSetFileContext(const CString& fileName, CUfxException& exception);
