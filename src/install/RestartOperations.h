#pragma once

// Replacing and deleting files that are in use: the NT family finishes that at the next restart by itself, older
// systems by the section [rename] of WININIT.INI. Failures raise CUfxException.

#include "framework/Text.h"
#include "ui/UfxOsVersion.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// One operation that KeepFileAtReboot has taken out of the restart's queue, and where it stood there.
struct QueuedOperation
{
    /// A pair of the NT family as "file\0new name\0", in the UTF-16 that the registry holds; empty for a line.
    std::wstring pair;
    /// A line of the section [rename] of WININIT.INI, with its line end if it had one; empty for a pair.
    CString line;
    /// Its place among the pairs of the queue, or the lines of the section, as KeepFileAtReboot found them.
    std::size_t index = 0;
};

/// Operations that KeepFileAtReboot has taken out of the restart's queue, in the order of their places.
struct QueuedOperations
{
    std::vector<QueuedOperation> entries;
    bool deletesFile = false;

    bool IsEmpty() const { return entries.empty(); }

    /// Adds what a later KeepFileAtReboot has taken out of the queue that this one left, with the places that the
    /// later entries had in the queue before this one took anything out of it.
    QueuedOperations& operator+=(const QueuedOperations& later);
};

/// The deletion of the old file that a ReplaceFileAtReboot on the NT family has queued, as the restart reads it.
struct QueuedDeletion
{
    /// As "file\0\0", in the UTF-16 that the registry holds.
    std::wstring pair;
    /// How many equal entries stood before it. Others append theirs after it.
    std::size_t equalBefore = 0;
};

/// What a ReplaceFileAtReboot has changed in the restart's queue.
struct ReplacedAtReboot
{
    /// What waited for the restart to delete or replace the target, taken out as by KeepFileAtReboot.
    QueuedOperations takenOut;
    /// None where the system has put the old file's deletion where the restart never reads it, or into another
    /// program's entry, and on older systems.
    std::optional<QueuedDeletion> oldFileDeletion;
};

void DeleteFileAtReboot(const CString& path, CUfxOsVersion os = {});

/// On the NT family the new file is in place at once, and only the old one waits for its deletion. What waited for the
/// restart to delete or replace the target would take the new file, and is taken out. A failure leaves the old file
/// under its name, and the queue as it was.
[[nodiscard]] ReplacedAtReboot ReplaceFileAtReboot(const CString& target, const CString& source, CUfxOsVersion os = {});

/// Undoes a ReplaceFileAtReboot whose new file nobody uses: the old file is in place again, and of the queue only the
/// deletion that the replacement added goes. What that took out of the queue is for RestoreAtReboot. Raises if the old
/// file cannot be put back; on the NT family its deletion may then still wait for the restart.
void UndoReplaceFileAtReboot(const CString& target, const std::optional<QueuedDeletion>& oldFileDeletion,
                             CUfxOsVersion os = {});

/// Takes out every deletion of the file and every replacement of it that waits for the next restart, so that the file
/// stays as it is now.
[[nodiscard]] QueuedOperations KeepFileAtReboot(const CString& path, CUfxOsVersion os = {});

/// Whether the next restart takes the file away: deletes it, or moves it elsewhere, and moves nothing into its place
/// after that. Raises if the queue cannot be read.
[[nodiscard]] bool IsDeletedAtReboot(const CString& path, CUfxOsVersion os = {});

/// Queues again what KeepFileAtReboot has taken out, each at its old place, or at the end of the queue or the section
/// if that has grown shorter meanwhile.
void RestoreAtReboot(const CString& path, const QueuedOperations& operations, CUfxOsVersion os = {});

/// Adds a line, with its line end, at the end of the section [rename] of WININIT.INI, wherever that stands. A file
/// without the section gets it at its end, with the line.
void WinInitAddLine(const CString& line);
