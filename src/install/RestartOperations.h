#pragma once

// Replacing and deleting files that are in use: the NT family finishes that at the next restart by itself, older
// systems by the section [rename] of WININIT.INI. Failures raise CUfxException.

#include "framework/Text.h"
#include "ui/UfxOsVersion.h"

/// Operations that KeepFileAtReboot has taken out of the restart's queue, as they stood there and in their order.
struct QueuedOperations
{
    /// Pairs of the NT family as "file\0new name\0", or lines of WININIT.INI with their line ends.
    CString entries;
    bool deletesFile = false;

    bool IsEmpty() const { return entries.empty(); }

    QueuedOperations& operator+=(const QueuedOperations& later)
    {
        entries += later.entries;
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

/// Queues again what KeepFileAtReboot has taken out, after what is queued now.
void RestoreAtReboot(const CString& path, const QueuedOperations& operations, CUfxOsVersion os = {});

/// Appends a line, with its line end, to WININIT.INI, and before it the section's header if the file has none.
void WinInitAddLine(const CString& line);
