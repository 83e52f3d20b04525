#include "install/RestartOperations.h"

#include "framework/Registry.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <array>

namespace
{

constexpr std::string_view kRenameHeader = "[rename]";
constexpr char kSessionManager[] = R"(SYSTEM\CurrentControlSet\Control\Session Manager)";
constexpr char kPendingOperations[] = "PendingFileRenameOperations";

CString WinInitPath()
{
    return UfxAppendPath(UfxGetWindowsDir(), "WININIT.INI");
}

// The prefix of a path in the queue of the NT family, such as "\\??\\C:\\x".
constexpr std::string_view kQueuedPathPrefix = R"(\??\)";

/// Whether a path in the queue of the NT family, such as "!\\??\\C:\\x", names the file.
bool NamesFile(std::string_view queued, const CString& path)
{
    if (queued.starts_with('!'))
        queued.remove_prefix(1);
    if (queued.starts_with(kQueuedPathPrefix))
        queued.remove_prefix(kQueuedPathPrefix.size());
    return EqualsNoCase(queued, path);
}

// The queue holds pairs of an existing file and its new name, which is empty for a deletion. Each text ends in a
// zero, and one more ends the list.
std::vector<std::string_view> SplitQueue(std::string_view queue)
{
    if (queue.ends_with('\0'))
        queue.remove_suffix(1);
    std::vector<std::string_view> paths = Split(queue, '\0');
    if (paths.size() % 2 != 0 && paths.back().empty())
        paths.pop_back();
    return paths;
}

CString QueuedPair(std::string_view source, std::string_view target)
{
    return CString(source).append(1, '\0').append(target).append(1, '\0');
}

/// The queue's pairs, each as QueuedPair gives it; an absent queue is empty.
CString ReadQueue(const CString& path)
{
    const registry::OpenedKey reader = registry::OpenKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_READ);
    if (reader.status == ERROR_FILE_NOT_FOUND)
        return {};
    if (!reader)
        UfxThrowException1(IDS_ERR_FILE_READ, path);
    const registry::Value value = registry::ReadValue(reader.Get(), kPendingOperations);
    if (value.IsAbsent())
        return {};
    if (!value)
        UfxThrowException1(IDS_ERR_FILE_READ, path);

    const std::vector<std::string_view> paths = SplitQueue(AsText(value.data));
    CString pairs;
    for (std::size_t index = 0; index + 1 < paths.size(); index += 2)
        pairs += QueuedPair(paths[index], paths[index + 1]);
    return pairs;
}

void WriteQueue(const CString& pairs, const CString& path)
{
    const registry::OpenedKey writer = registry::OpenKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE);
    const LSTATUS status = !writer         ? writer.status
                           : pairs.empty() ? ::RegDeleteValueA(writer.Get(), kPendingOperations)
                                           : registry::WriteValue(writer.Get(), kPendingOperations, REG_MULTI_SZ,
                                                                  TextBytes({pairs.c_str(), pairs.size() + 1}));
    if (status != ERROR_SUCCESS)
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}

QueuedOperations KeepInQueue(const CString& path)
{
    const CString queue = ReadQueue(path);
    const std::vector<std::string_view> paths = SplitQueue(queue);
    CString kept;
    QueuedOperations takenOut;
    for (std::size_t index = 0; index + 1 < paths.size(); index += 2)
    {
        const std::string_view source = paths[index];
        const std::string_view target = paths[index + 1];
        const bool deletes = target.empty() && NamesFile(source, path);
        // A move of the file elsewhere takes it away as surely as its deletion.
        const bool replacesOrMoves = !target.empty() && (NamesFile(target, path) || NamesFile(source, path));
        CString& entries = deletes || replacesOrMoves ? takenOut.entries : kept;
        entries += QueuedPair(source, target);
        takenOut.deletesFile |= deletes;
    }
    if (!takenOut.IsEmpty())
        WriteQueue(kept, path);
    return takenOut;
}

/// Whether a line of the section [rename] deletes, replaces or moves the file: "NUL = file" deletes it, "file = new"
/// replaces it, "other = file" moves it.
bool NamesFileInWinInit(std::string_view line, const CString& path)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    return EqualsNoCase(Trim(line.substr(0, equals)), path) || EqualsNoCase(Trim(line.substr(equals + 1)), path);
}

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

QueuedOperations KeepInWinInit(const CString& path)
{
    const CString winInit = WinInitPath();
    const UniqueKernelHandle file(::CreateFileA(winInit.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
    {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return {};
        UfxThrowException1(IDS_ERR_FILE_READ, winInit);
    }

    const CString present = ReadToEnd(file.Get(), winInit);
    const std::size_t header = present.find(kRenameHeader);
    if (header == CString::npos)
        return {};

    CString kept = present.substr(0, header);
    QueuedOperations takenOut;
    for (const std::string_view line : Split(std::string_view(present).substr(header), '\n'))
    {
        const std::string_view operation = Trim(line, " \t\r");
        if (!NamesFileInWinInit(operation, path))
        {
            kept.append(line).append(1, '\n');
            continue;
        }
        takenOut.entries.append(operation).append("\r\n");
        takenOut.deletesFile |= EqualsNoCase(Trim(operation.substr(0, operation.find('='))), "NUL");
    }
    kept.pop_back();
    if (takenOut.IsEmpty())
        return {};

    DWORD written = 0;
    if (::SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN) != 0 ||
        !::WriteFile(file.Get(), kept.data(), kept.size(), &written, nullptr) || written != kept.size() ||
        !::SetEndOfFile(file.Get()))
        UfxThrowException1(IDS_ERR_FILE_WRITE, winInit);
    return takenOut;
}

void RestoreQuietly(const CString& path, const QueuedOperations& operations, CUfxOsVersion os)
{
    try
    {
        RestoreAtReboot(path, operations, os);
    }
    catch (const CUfxException&)
    {
    }
}

QueuedOperations ReplaceNow(const CString& target, const CString& source, const CString& temporary, CUfxOsVersion os)
{
    // A file in use can still be renamed.
    if (!::MoveFileA(target.c_str(), temporary.c_str()))
        UfxThrowException1(IDS_ERR_TEMP_FILE_RENAME, temporary);

    QueuedOperations takenOut;
    try
    {
        if (!::CopyFileA(source.c_str(), target.c_str(), FALSE))
            UfxThrowException1(IDS_ERR_FILE_CREATE, target);
        takenOut = KeepFileAtReboot(target, os);
        DeleteFileAtReboot(temporary, os);
        return takenOut;
    }
    catch (const CUfxException&)
    {
        // The old file is back, and with it what was to become of it at the restart. The first error is the one
        // that counts.
        if (::MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
            RestoreQuietly(target, takenOut, os);
        throw;
    }
}

} // namespace

void DeleteFileAtReboot(const CString& path, CUfxOsVersion os)
{
    if (!os.isNT)
        WinInitAddLine(RenameLine("NUL", path));
    else if (!::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}

QueuedOperations ReplaceFileAtReboot(const CString& target, const CString& source, CUfxOsVersion os)
{
    const CString temporary = target.substr(0, target.size() - 1) + '_';
    // Without the target, the temporary file is all that an interrupted attempt has left of it.
    if (UfxFileExists(target))
        ::DeleteFileA(temporary.c_str());

    if (os.isNT)
        return ReplaceNow(target, source, temporary, os);

    if (!::CopyFileA(source.c_str(), temporary.c_str(), FALSE))
        UfxThrowException1(IDS_ERR_FILE_CREATE, target);
    QueuedOperations takenOut = KeepFileAtReboot(target, os);
    try
    {
        // In one piece, so that the deletion is never scheduled without the replacement.
        WinInitAddLine(RenameLine("NUL", target) + RenameLine(target, temporary));
    }
    catch (const CUfxException&)
    {
        RestoreQuietly(target, takenOut, os);
        throw;
    }
    return takenOut;
}

QueuedOperations KeepFileAtReboot(const CString& path, CUfxOsVersion os)
{
    return os.isNT ? KeepInQueue(path) : KeepInWinInit(path);
}

void RestoreAtReboot(const CString& path, const QueuedOperations& operations, CUfxOsVersion os)
{
    if (operations.IsEmpty())
        return;
    if (!os.isNT)
        WinInitAddLine(operations.entries);
    else
        WriteQueue(ReadQueue(path) + operations.entries, path);
}

void WinInitAddLine(const CString& line)
{
    const CString path = WinInitPath();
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
