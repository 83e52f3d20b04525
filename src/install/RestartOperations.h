#pragma once

// Replacing and deleting files that are in use: the NT family finishes that at the next restart by itself, older
// systems by the section [rename] of WININIT.INI. Failures raise CUfxException.

#include "framework/Text.h"
#include "ui/UfxOsVersion.h"

#include <vector>

/// One operation that KeepFileAtReboot has taken out of the restart's queue, with the one that stood before it there.
struct QueuedOperation
{
    /// A pair of the NT family as "file\0new name\0", or a line of WININIT.INI without its line end.
    CString entry;
    /// The entry before it, in the same form; empty at the front of the queue.
    CString after;
};

/// Operations that KeepFileAtReboot has taken out of the restart's queue, in their order.
struct QueuedOperations
{
    std::vector<QueuedOperation> entries;
    bool deletesFile = false;

    bool IsEmpty() const { return entries.empty(); }

    QueuedOperations& operator+=(const QueuedOperations& later)
    {
        entries.insert(entries.end(), later.entries.begin(), later.entries.end());
        deletesFile |= later.deletesFile;
        return *this;
    }
};

void DeleteFileAtReboot(const CString& path, CUfxOsVersion os = {});

/// On the NT family the new file is in place at once, and only the old one waits for its deletion. Returns what waited
/// for the restart to delete or replace the target, which would take the new file, and is taken out as by
/// KeepFileAtReboot. A failure leaves the old file under its name, and the queue as it was.
[[nodiscard]] QueuedOperations ReplaceFileAtReboot(const CString& target, const CString& source, CUfxOsVersion os = {});

/// Takes out every deletion of the file and every replacement of it that waits for the next restart, so that the file
/// stays as it is now.
[[nodiscard]] QueuedOperations KeepFileAtReboot(const CString& path, CUfxOsVersion os = {});

/// Queues again what KeepFileAtReboot has taken out, each after the entry that stood before it, or at the end if that
/// has gone meanwhile.
void RestoreAtReboot(const CString& path, const QueuedOperations& operations, CUfxOsVersion os = {});

/// Appends a line, with its line end, to WININIT.INI, and before it the section's header if the file has none.
void WinInitAddLine(const CString& line);
