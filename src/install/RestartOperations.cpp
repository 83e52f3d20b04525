#include "install/RestartOperations.h"

#include "framework/CodePage.h"
#include "framework/Registry.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace
{

constexpr std::string_view kRenameHeader = "[rename]";
constexpr std::string_view kLineBlanks = " \t\r\n";
constexpr char kSessionManager[] = R"(SYSTEM\CurrentControlSet\Control\Session Manager)";
constexpr wchar_t kPendingOperations[] = L"PendingFileRenameOperations";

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

/// Puts each operation back at its old place. They come in the order of their places, so that those before each are
/// back when it is put; where the list has grown shorter meanwhile, it goes to the end.
template <typename Entry>
void InsertAtPlaces(std::vector<Entry>& entries, const std::vector<QueuedOperation>& operations,
                    Entry QueuedOperation::*entry)
{
    for (const QueuedOperation& operation : operations)
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(std::min(operation.index, entries.size())),
                       operation.*entry);
}

// The prefix of a path in the queue of the NT family, such as "\\??\\C:\\x".
constexpr std::wstring_view kQueuedPathPrefix = LR"(\??\)";

/// Whether a path in the queue of the NT family, such as "!\\??\\C:\\x", names the file.
bool NamesFile(std::wstring_view queued, std::wstring_view path)
{
    if (queued.starts_with(L'!'))
        queued.remove_prefix(1);
    if (queued.starts_with(kQueuedPathPrefix))
        queued.remove_prefix(kQueuedPathPrefix.size());
    // As the file system compares names.
    return ::CompareStringOrdinal(queued.data(), static_cast<int>(queued.size()), path.data(),
                                  static_cast<int>(path.size()), TRUE) == CSTR_EQUAL;
}

/// A pair of the queue of the NT family, "file\0new name\0", cut into its two names.
struct QueuedPair
{
    std::wstring_view file;
    std::wstring_view newName; ///< Empty for a deletion.
};

QueuedPair SplitPair(std::wstring_view pair)
{
    const std::size_t split = pair.find(L'\0');
    return {pair.substr(0, split), pair.substr(split + 1, pair.size() - split - 2)};
}

/// The queue of the NT family in the UTF-16 that the registry holds, so that other programs' names keep every
/// character. It holds pairs of an existing file and its new name, which is empty for a deletion; each text ends in a
/// zero, and one more ends the list. What follows the last whole pair, that zero or an entry that another program has
/// left unfinished, stays as it is, after the pairs.
struct Queue
{
    DWORD type = REG_MULTI_SZ;
    /// Each as "file\0new name\0".
    std::vector<std::wstring> pairs;
    Bytes rest;
};

Queue ParseQueue(const registry::Value& value)
{
    std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));

    Queue queue{value.type};
    std::size_t start = 0;
    // An empty file name ends the list.
    while (start < text.size() && text[start] != L'\0')
    {
        const std::size_t file = text.find(L'\0', start);
        const std::size_t newName = file == std::wstring::npos ? file : text.find(L'\0', file + 1);
        if (newName == std::wstring::npos)
            break;
        queue.pairs.push_back(text.substr(start, newName + 1 - start));
        start = newName + 1;
    }
    queue.rest.assign(value.data.begin() + static_cast<std::ptrdiff_t>(start * sizeof(wchar_t)), value.data.end());
    return queue;
}

/// The queue; an absent one is empty.
Queue ReadQueue(const CString& path)
{
    const registry::OpenedKey reader = registry::OpenKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_READ);
    if (reader.status == ERROR_FILE_NOT_FOUND)
        return {};
    if (!reader)
        UfxThrowException1(IDS_ERR_FILE_READ, path);
    const registry::Value value = registry::ReadWideValue(reader.Get(), kPendingOperations);
    if (value.IsAbsent())
        return {};
    if (!value)
        UfxThrowException1(IDS_ERR_FILE_READ, path);
    return ParseQueue(value);
}

void WriteQueue(const Queue& queue, const CString& path)
{
    Bytes value;
    for (const std::wstring& pair : queue.pairs)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pair.data());
        value.insert(value.end(), bytes, bytes + pair.size() * sizeof(wchar_t));
    }
    value.insert(value.end(), queue.rest.begin(), queue.rest.end());
    // A list made anew, where the value was absent, ends in an empty text as every list does; the system's own
    // scheduling takes the last zero for that end and appends after it.
    if (queue.rest.empty())
        value.resize(value.size() + sizeof(wchar_t));
    // Past the count of a text that does not end in a zero, the system looks for one; given here, it lies inside.
    if (value.size() < sizeof(wchar_t) || value.back() != 0 || value[value.size() - sizeof(wchar_t)] != 0)
        value.resize(value.size() + sizeof(wchar_t));

    const bool holdsNothing =
        queue.pairs.empty() && std::ranges::all_of(queue.rest, [](std::uint8_t byte) { return byte == 0; });
    const registry::OpenedKey writer = registry::OpenKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE);
    LSTATUS status = writer.status;
    if (writer)
        status = holdsNothing ? ::RegDeleteValueW(writer.Get(), kPendingOperations)
                              : registry::WriteWideValue(writer.Get(), kPendingOperations, queue.type, value);
    if (status != ERROR_SUCCESS)
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}

QueuedOperations KeepInQueue(const CString& path)
{
    // The 8-bit calls that queue a file widen its path the same way.
    const std::wstring file = Widen(path, CP_ACP);
    Queue queue = ReadQueue(path);
    std::vector<std::wstring> kept;
    QueuedOperations takenOut;
    for (std::size_t index = 0; index < queue.pairs.size(); ++index)
    {
        std::wstring& pair = queue.pairs[index];
        const auto [source, target] = SplitPair(pair);
        const bool deletes = target.empty() && NamesFile(source, file);
        // A move of the file elsewhere takes it away as surely as its deletion.
        const bool replacesOrMoves = !target.empty() && (NamesFile(target, file) || NamesFile(source, file));
        takenOut.deletesFile |= deletes;
        if (deletes || replacesOrMoves)
            takenOut.entries.push_back({std::move(pair), {}, index});
        else
            kept.push_back(std::move(pair));
    }
    if (!takenOut.IsEmpty())
    {
        queue.pairs = std::move(kept);
        WriteQueue(queue, path);
    }
    return takenOut;
}

/// Queues the deletion of the file, and tells which entry of the queue that is.
std::optional<QueuedDeletion> DeleteInQueue(const CString& path, CUfxOsVersion os)
{
    const Queue before = ReadQueue(path);
    DeleteFileAtReboot(path, os);
    Queue after;
    try
    {
        after = ReadQueue(path);
    }
    catch (const CUfxException&)
    {
        // The deletion waits all the same; which entry it is stays unknown, and so it stays when this is undone.
        return std::nullopt;
    }
    // The system writes its entry over the value's last character, where it expects the zero that ends the list. Past
    // a zero too many the restart never reads it, and after another program's unfinished entry it becomes part of
    // that entry.
    const bool endedAsUsual = before.rest.empty() || before.rest == Bytes(sizeof(wchar_t), 0);
    if (!endedAsUsual || after.pairs.size() != before.pairs.size() + 1 ||
        !std::ranges::equal(before.pairs, after.pairs | std::views::take(before.pairs.size())))
        return std::nullopt;
    const std::wstring& added = after.pairs.back();
    return QueuedDeletion{added, static_cast<std::size_t>(std::ranges::count(before.pairs, added))};
}

/// Takes the deletion out of the queue, and leaves the equal entries of others before and after it.
void TakeOutOfQueue(const CString& path, const QueuedDeletion& deletion)
{
    Queue queue = ReadQueue(path);
    auto ours = std::ranges::find(queue.pairs, deletion.pair);
    for (std::size_t skipped = 0; skipped < deletion.equalBefore && ours != queue.pairs.end(); ++skipped)
        ours = std::find(std::next(ours), queue.pairs.end(), deletion.pair);
    if (ours == queue.pairs.end())
        return;
    queue.pairs.erase(ours);
    WriteQueue(queue, path);
}

// The pairs are carried out in their order: a later one may move another file into the place of one that an earlier
// pair has deleted or moved away.
bool IsDeletedInQueue(const CString& path)
{
    const std::wstring file = Widen(path, CP_ACP);
    bool deleted = false;
    for (const std::wstring& pair : ReadQueue(path).pairs)
    {
        const auto [source, target] = SplitPair(pair);
        if (NamesFile(target, file))
            deleted = false;
        else if (NamesFile(source, file))
            deleted = true;
    }
    return deleted;
}

/// A line of the section [rename], "target = file", cut at its "=": "NUL = file" deletes the file, "other = file" moves
/// it to the other name, and "file = new" puts the new one in its place.
struct WinInitRename
{
    std::string_view target;
    std::string_view file;
};

std::optional<WinInitRename> SplitRenameLine(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return WinInitRename{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

/// Whether a line of the section [rename] deletes, replaces or moves the file.
bool NamesFileInWinInit(std::string_view line, const CString& path)
{
    const std::optional<WinInitRename> rename = SplitRenameLine(line);
    return rename && (EqualsNoCase(rename->target, path) || EqualsNoCase(rename->file, path));
}

/// WININIT.INI cut around the lines of its section [rename]: everything up to the end of the header's line, the
/// section's lines, each with its line end if it has one, and everything from the next section's header on.
struct WinInitText
{
    CString head;
    std::vector<CString> lines;
    CString tail;
};

std::size_t NextLine(std::string_view text, std::size_t start)
{
    const std::size_t end = text.find('\n', start);
    return end == std::string_view::npos ? text.size() : end + 1;
}

/// Where the line starts that holds the header of the section [rename]: a header stands first in its line, after
/// blanks, and a "[rename]" inside another line is that line's text.
std::optional<std::size_t> FindRenameHeader(std::string_view text)
{
    for (std::size_t start = 0; start < text.size(); start = NextLine(text, start))
    {
        if (Trim(text.substr(start, NextLine(text, start) - start), kLineBlanks).starts_with(kRenameHeader))
            return start;
    }
    return std::nullopt;
}

std::optional<WinInitText> CutAtRenameSection(std::string_view text)
{
    const std::optional<std::size_t> header = FindRenameHeader(text);
    if (!header)
        return std::nullopt;
    const auto nextLine = [text](std::size_t start) { return NextLine(text, start); };

    std::size_t start = nextLine(*header);
    WinInitText cut{CString(text.substr(0, start))};
    while (start < text.size())
    {
        const std::size_t end = nextLine(start);
        const std::string_view line = text.substr(start, end - start);
        if (Trim(line, kLineBlanks).starts_with('['))
            break;
        cut.lines.emplace_back(line);
        start = end;
    }
    cut.tail = text.substr(start);
    return cut;
}

CString Joined(const WinInitText& cut)
{
    CString text = cut.head;
    const auto append = [&text](std::string_view piece) {
        // A line that ended the file gets its line end once another follows it.
        if (!piece.empty() && !text.ends_with('\n'))
            text += "\r\n";
        text += piece;
    };
    for (const CString& line : cut.lines)
        append(line);
    append(cut.tail);
    return text;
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

    std::optional<WinInitText> cut = CutAtRenameSection(ReadToEnd(file.Get(), winInit));
    if (!cut)
        return {};

    std::vector<CString> kept;
    QueuedOperations takenOut;
    for (std::size_t index = 0; index < cut->lines.size(); ++index)
    {
        CString& line = cut->lines[index];
        const std::string_view operation = Trim(line, kLineBlanks);
        if (!NamesFileInWinInit(operation, path))
        {
            kept.push_back(std::move(line));
            continue;
        }
        takenOut.deletesFile |= EqualsNoCase(SplitRenameLine(operation)->target, "NUL");
        takenOut.entries.push_back({{}, std::move(line), index});
    }
    if (takenOut.IsEmpty())
        return {};

    cut->lines = std::move(kept);
    Rewrite(file.Get(), Joined(*cut), winInit);
    return takenOut;
}

bool IsDeletedInWinInit(const CString& path)
{
    const CString winInit = WinInitPath();
    const UniqueKernelHandle file(::CreateFileA(winInit.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
    {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return false;
        UfxThrowException1(IDS_ERR_FILE_READ, winInit);
    }

    const std::optional<WinInitText> cut = CutAtRenameSection(ReadToEnd(file.Get(), winInit));
    if (!cut)
        return false;
    bool deleted = false;
    for (const CString& line : cut->lines)
    {
        const std::optional<WinInitRename> rename = SplitRenameLine(Trim(line, kLineBlanks));
        if (!rename)
            continue;
        if (EqualsNoCase(rename->target, path))
            deleted = false;
        else if (EqualsNoCase(rename->file, path))
            deleted = true;
    }
    return deleted;
}

void RestoreInWinInit(const QueuedOperations& operations)
{
    const CString winInit = WinInitPath();
    const UniqueKernelHandle file = OpenWinInit(winInit, OPEN_ALWAYS);
    if (!file)
        UfxThrowException1(IDS_ERR_FILE_CREATE, winInit);

    std::optional<WinInitText> cut = CutAtRenameSection(ReadToEnd(file.Get(), winInit));
    if (!cut)
    {
        CString lines;
        for (const QueuedOperation& operation : operations.entries)
            lines += operation.line.ends_with('\n') ? operation.line : operation.line + "\r\n";
        WinInitAddLine(lines);
        return;
    }

    InsertAtPlaces(cut->lines, operations.entries, &QueuedOperation::line);
    Rewrite(file.Get(), Joined(*cut), winInit);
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

/// Where the old file waits for its deletion, or the new one for its move, such as "A.DL_" for "A.DLL".
CString WaitingCopyName(const CString& target)
{
    return target.substr(0, target.size() - 1) + '_';
}

ReplacedAtReboot ReplaceNow(const CString& target, const CString& source, const CString& temporary, CUfxOsVersion os)
{
    // A file in use can still be renamed.
    if (!::MoveFileA(target.c_str(), temporary.c_str()))
        UfxThrowException1(IDS_ERR_TEMP_FILE_RENAME, temporary);

    ReplacedAtReboot replaced;
    try
    {
        if (!::CopyFileA(source.c_str(), target.c_str(), FALSE))
            UfxThrowException1(IDS_ERR_FILE_CREATE, target);
        replaced.takenOut = KeepFileAtReboot(target, os);
        replaced.oldFileDeletion = DeleteInQueue(temporary, os);
        return replaced;
    }
    catch (const CUfxException&)
    {
        // The old file is back, and with it what was to become of it at the restart. The first error is the one
        // that counts.
        if (::MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
            RestoreQuietly(target, replaced.takenOut, os);
        throw;
    }
}

} // namespace

QueuedOperations& QueuedOperations::operator+=(const QueuedOperations& later)
{
    std::vector<QueuedOperation> placed;
    for (QueuedOperation operation : later.entries)
    {
        // The entries taken out before stood between those that the later call found.
        for (const QueuedOperation& earlier : entries)
        {
            if (earlier.index <= operation.index)
                ++operation.index;
        }
        placed.push_back(std::move(operation));
    }
    std::vector<QueuedOperation> merged;
    std::ranges::merge(entries, placed, std::back_inserter(merged), std::ranges::less(), &QueuedOperation::index,
                       &QueuedOperation::index);
    entries = std::move(merged);
    deletesFile |= later.deletesFile;
    return *this;
}

void DeleteFileAtReboot(const CString& path, CUfxOsVersion os)
{
    if (!os.isNT)
        WinInitAddLine(RenameLine("NUL", path));
    else if (!::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        UfxThrowException1(IDS_ERR_FILE_WRITE, path);
}

ReplacedAtReboot ReplaceFileAtReboot(const CString& target, const CString& source, CUfxOsVersion os)
{
    const CString temporary = WaitingCopyName(target);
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
    return {std::move(takenOut)};
}

void UndoReplaceFileAtReboot(const CString& target, const std::optional<QueuedDeletion>& oldFileDeletion,
                             CUfxOsVersion os)
{
    const CString temporary = WaitingCopyName(target);
    if (!os.isNT)
    {
        // Nothing has moved yet: the lines that would bring in the new copy go, and then the copy.
        static_cast<void>(KeepFileAtReboot(target, os));
        ::DeleteFileA(temporary.c_str());
        return;
    }

    // A file in use can still be renamed, so the old one may be the running one.
    if (!::MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        UfxThrowException1(IDS_ERR_TEMP_FILE_RENAME, target);
    try
    {
        // Every other entry for that name, such as the deletion that an earlier replacement has left, stays.
        if (oldFileDeletion)
            TakeOutOfQueue(temporary, *oldFileDeletion);
    }
    catch (const CUfxException&)
    {
        // The deletion finds nothing under that name, and a later replacement deletes any file there first.
    }
}

QueuedOperations KeepFileAtReboot(const CString& path, CUfxOsVersion os)
{
    return os.isNT ? KeepInQueue(path) : KeepInWinInit(path);
}

bool IsDeletedAtReboot(const CString& path, CUfxOsVersion os)
{
    return os.isNT ? IsDeletedInQueue(path) : IsDeletedInWinInit(path);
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
    Queue queue = ReadQueue(path);
    InsertAtPlaces(queue.pairs, operations.entries, &QueuedOperation::pair);
    WriteQueue(queue, path);
}

void WinInitAddLine(const CString& line)
{
    const CString path = WinInitPath();
    const UniqueKernelHandle file = OpenWinInit(path, OPEN_ALWAYS);
    if (!file)
        UfxThrowException1(IDS_ERR_FILE_CREATE, path);

    const CString present = ReadToEnd(file.Get(), path);
    std::optional<WinInitText> cut = CutAtRenameSection(present);
    if (!cut)
    {
        CString added = present.empty() || present.ends_with('\n') ? "" : "\r\n";
        added.append(kRenameHeader).append("\r\n").append(line);
        DWORD written = 0;
        if (!::WriteFile(file.Get(), added.data(), added.size(), &written, nullptr) || written != added.size())
            UfxThrowException1(IDS_ERR_FILE_WRITE, path);
        return;
    }

    // Another section may follow; blank lines before it stay there, where they part the two.
    const auto last = std::ranges::find_if(cut->lines | std::views::reverse,
                                           [](const CString& entry) { return !Trim(entry, kLineBlanks).empty(); });
    cut->lines.insert(last.base(), line);
    Rewrite(file.Get(), Joined(*cut), path);
}
