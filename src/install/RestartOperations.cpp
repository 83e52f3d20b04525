#include "install/RestartOperations.h"

#include "framework/Registry.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace
{

constexpr std::string_view kRenameHeader = "[rename]";
constexpr std::string_view kLineBlanks = " \t\r";
constexpr char kSessionManager[] = R"(SYSTEM\CurrentControlSet\Control\Session Manager)";
constexpr char kPendingOperations[] = "PendingFileRenameOperations";

CString WinInitPath()
{
    return UfxAppendPath(UfxGetWindowsDir(), "WININIT.INI");
}

/// WININIT.INI opened for update; null when that fails. Others may go on reading and writing it.
UniqueKernelHandle OpenWinInit(const CString& path, DWORD disposition)
{
    return UniqueKernelHandle(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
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
std::vector<CString> ReadQueue(const CString& path)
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
    std::vector<CString> pairs;
    for (std::size_t index = 0; index + 1 < paths.size(); index += 2)
        pairs.push_back(QueuedPair(paths[index], paths[index + 1]));
    return pairs;
}

void WriteQueue(const std::vector<CString>& queue, const CString& path)
{
    CString pairs;
    for (const CString& pair : queue)
        pairs += pair;
    const registry::OpenedKey writer = registry::OpenKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE);
    const LSTATUS status = !writer         ? writer.status
                           : pairs.empty() ? ::RegDeleteValueA(writer.Get(), kPendingOperations)
                                           : registry::WriteValue(writer.Get(), kPendingOperations, REG_MULTI_SZ,
                                                                  TextBytes({pairs.c_str(), pairs.size() + 1}));
    if (status != ERROR_SUCCESS)
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}

/// Puts each operation back after the entry that stood before it, as `same` compares entries, or at the end if that
/// has gone.
template <typename Same>
void InsertInPlace(std::vector<CString>& entries, const std::vector<QueuedOperation>& operations, Same same)
{
    for (const QueuedOperation& operation : operations)
    {
        auto place = entries.begin();
        if (!operation.after.empty())
        {
            place = std::ranges::find_if(entries, [&](const CString& entry) { return same(entry, operation.after); });
            if (place != entries.end())
                ++place;
        }
        entries.insert(place, operation.entry);
    }
}

QueuedOperations KeepInQueue(const CString& path)
{
    std::vector<CString> kept;
    QueuedOperations takenOut;
    CString previous;
    for (CString& pair : ReadQueue(path))
    {
        const std::vector<std::string_view> paths = SplitQueue(pair);
        const std::string_view source = paths[0];
        const std::string_view target = paths[1];
        const bool deletes = target.empty() && NamesFile(source, path);
        // A move of the file elsewhere takes it away as surely as its deletion.
        const bool replacesOrMoves = !target.empty() && (NamesFile(target, path) || NamesFile(source, path));
        takenOut.deletesFile |= deletes;
        CString after = std::exchange(previous, pair);
        if (deletes || replacesOrMoves)
            takenOut.entries.push_back({std::move(pair), std::move(after)});
        else
            kept.push_back(std::move(pair));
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

void Rewrite(HANDLE file, const CString& text, const CString& path)
{
    DWORD written = 0;
    if (::SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0 ||
        !::WriteFile(file, text.data(), text.size(), &written, nullptr) || written != text.size() ||
        !::SetEndOfFile(file))
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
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
    const UniqueKernelHandle file = OpenWinInit(winInit, OPEN_EXISTING);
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
    // The header stands before the first line, and a blank line is no place to remember.
    CString previous;
    for (const std::string_view line : Split(std::string_view(present).substr(header), '\n'))
    {
        const std::string_view operation = Trim(line, kLineBlanks);
        CString after = operation.empty() ? previous : std::exchange(previous, CString(operation));
        if (!NamesFileInWinInit(operation, path))
        {
            kept.append(line).append(1, '\n');
            continue;
        }
        takenOut.entries.push_back({CString(operation), std::move(after)});
        takenOut.deletesFile |= EqualsNoCase(Trim(operation.substr(0, operation.find('='))), "NUL");
    }
    kept.pop_back();
    if (takenOut.IsEmpty())
        return {};

    Rewrite(file.Get(), kept, winInit);
    return takenOut;
}

void RestoreInWinInit(const QueuedOperations& operations)
{
    const CString winInit = WinInitPath();
    const UniqueKernelHandle file = OpenWinInit(winInit, OPEN_ALWAYS);
    if (!file)
        UfxThrowException1(IDS_ERR_FILE_CREATE, winInit);

    const CString present = ReadToEnd(file.Get(), winInit);
    const std::size_t header = present.find(kRenameHeader);
    if (header == CString::npos)
    {
        CString lines;
        for (const QueuedOperation& operation : operations.entries)
            lines += operation.entry + "\r\n";
        WinInitAddLine(lines);
        return;
    }

    std::string_view section = std::string_view(present).substr(header);
    const bool endsLine = section.ends_with('\n');
    if (endsLine)
        section.remove_suffix(1);
    std::vector<CString> lines;
    for (const std::string_view line : Split(section, '\n'))
        lines.emplace_back(line);
    std::vector<QueuedOperation> restored = operations.entries;
    for (QueuedOperation& operation : restored)
        operation.entry += '\r';
    InsertInPlace(lines, restored,
                  [](std::string_view line, std::string_view after) { return Trim(line, kLineBlanks) == after; });

    CString text = present.substr(0, header);
    for (const CString& line : lines)
        text += line + '\n';
    // A last line of another program that has no line end keeps it so.
    if (!endsLine && !lines.back().ends_with('\r'))
        text.pop_back();
    Rewrite(file.Get(), text, winInit);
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
    {
        RestoreInWinInit(operations);
        return;
    }
    std::vector<CString> queue = ReadQueue(path);
    InsertInPlace(queue, operations.entries, std::equal_to<>());
    WriteQueue(queue, path);
}

void WinInitAddLine(const CString& line)
{
    const CString path = WinInitPath();
    const UniqueKernelHandle file = OpenWinInit(path, OPEN_ALWAYS);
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
