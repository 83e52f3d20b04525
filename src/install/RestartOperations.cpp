#include "install/RestartOperations.h"

#include "framework/ScopeExit.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <array>

namespace
{

constexpr std::string_view kRenameHeader = "[rename]";

CString RenameLine(const CString& target, const CString& source)
{
    return target + " = " + source + "\r\n";
}

CString ReadToEnd(HANDLE file, const CString& path)
{
    constexpr std::size_t kPieceSize = 2048;

    CString text;
    std::array<char, kPieceSize> piece;
    DWORD length = 0;
    do
    {
        if (!::ReadFile(file, piece.data(), piece.size(), &length, nullptr) && ::GetLastError() != ERROR_HANDLE_EOF)
            UfxThrowException1(IDS_ERR_FILE_READ, path);
        text.append(piece.data(), length);
    } while (length > 0);
    return text;
}

void ReplaceNow(const CString& target, const CString& source, const CString& temporary, CUfxOsVersion os)
{
    // A file in use can still be renamed.
    if (!::MoveFileA(target.c_str(), temporary.c_str()))
        UfxThrowException1(IDS_ERR_TEMP_FILE_RENAME, temporary);
    ScopeExit moveBack([&] { ::MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING); });

    if (!::CopyFileA(source.c_str(), target.c_str(), FALSE))
        UfxThrowException1(IDS_ERR_FILE_CREATE, target);
    DeleteFileAtReboot(temporary, os);
    moveBack.Dismiss();
}

} // namespace

void DeleteFileAtReboot(const CString& path, CUfxOsVersion os)
{
    if (!os.isNT)
        WinInitAddLine(RenameLine("NUL", path));
    else if (!::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}

void ReplaceFileAtReboot(const CString& target, const CString& source, CUfxOsVersion os)
{
    const CString temporary = target.substr(0, target.size() - 1) + '_';
    // Without the target, the temporary file is all that an interrupted attempt has left of it.
    if (UfxFileExists(target))
        ::DeleteFileA(temporary.c_str());

    if (os.isNT)
    {
        ReplaceNow(target, source, temporary, os);
        return;
    }

    if (!::CopyFileA(source.c_str(), temporary.c_str(), FALSE))
        UfxThrowException1(IDS_ERR_FILE_CREATE, target);
    // In one piece, so that the deletion is never scheduled without the replacement.
    WinInitAddLine(RenameLine("NUL", target) + RenameLine(target, temporary));
}

void WinInitAddLine(const CString& line)
{
    const CString path = UfxAppendPath(UfxGetWindowsDir(), "WININIT.INI");
    const UniqueKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        UfxThrowException1(IDS_ERR_FILE_CREATE, path);

    const CString present = ReadToEnd(file.Get(), path);
    CString added = present.empty() || present.ends_with('\n') ? "" : "\r\n";
    if (present.find(kRenameHeader) == CString::npos)
        added.append(kRenameHeader).append("\r\n");
    added += line;

    DWORD written = 0;
    if (!::WriteFile(file.Get(), added.data(), added.size(), &written, nullptr) || written != added.size())
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}
