#pragma once

#include "framework/Flags.h"
#include "install/InstallException.h"
#include "install/RestartOperations.h"
#include "ui/UfxFileVersion.h"
#include "ui/UfxOsVersion.h"

#include <optional>

/// What a kind of component asks of its file's steps.
enum class InstallOptions : UINT
{
    None = 0,
    ProductVersion = 0x2, ///< The file has a version of its own; its date is no substitute.
    UsageList = 0x4,
};
DECLARE_FLAGS(InstallOptions);

/// What the steps of a CInstallFile have found and done.
enum class InstallProgress : UINT
{
    None = 0,
    DestinationExists = 0x4,
    BackupNamed = 0x20,
    MovedToBackup = 0x40,
    Copied = 0x80,
    Registered = 0x200,
    Unregistered = 0x400,
    UsageAdded = 0x800,
    UsageRemoved = 0x1000,
    SourceReadOnly = 0x4000,
    DestinationReadOnly = 0x8000,
    ReadOnlyCleared = 0x10000,
    RestartOperationsTaken = 0x20000, ///< The file was to be deleted or replaced at the next restart.
    RegistrationFound = 0x40000,      ///< The registration as it was before is known, and is restored with the rest.
    ReplacedAtRestart = 0x80000,      ///< The new file is in place, or will be at the restart; the old one waits.
};
DECLARE_FLAGS(InstallProgress);

/// The word before the version in a product file that has no version resource.
inline constexpr char kVersionMarker[] = "daxo";

/// Raises CUfxFileException.
std::uint64_t FileSizeOf(const CString& path);

/// "6.01b" in the product form, else "6.1.0.502".
CString FormatVersionText(const UfxVersion& version, bool productForm);

/// One file on its way in or out of the system. Each step records what it has done, so that Rollback can undo it and
/// Commit finish it; until then the old file is kept under another name.
///
/// A step that fails raises CInstallException and may be repeated.
class CInstallFile
{
public:
    explicit CInstallFile(CUfxOsVersion os = {}) : m_os(os) {}
    CInstallFile(const CString& name, const CString& sourceFolder, const CString& destinationFolder,
                 CUfxOsVersion os = {});
    CInstallFile(const CInstallFile&) = delete;
    CInstallFile& operator=(const CInstallFile&) = delete;
    virtual ~CInstallFile() = default;

    void Init(const CString& name, const CString& sourceFolder, const CString& destinationFolder);
    void ResetFlags() { m_progress = InstallProgress::None; }

    /// The name under which the file is entered in its usage list.
    void SetUser(CString user) { m_user = std::move(user); }

    /// Ignores case; 0 for the file's own name.
    int CompareName(const CString& name) const;

    const CString& GetSourcePath() const { return m_sourcePath; }
    const CString& GetDestinationPath() const { return m_destinationPath; }

    /// Comes before the other steps.
    bool DestinationExists();

    /// Raises unless the installed file can be replaced now.
    virtual void CheckAccess();

    /// Whether the installed file is the same as the source. Raises the question NewerVersion if it is newer.
    [[nodiscard]] virtual bool CompareVersions(InstallOptions options);

    /// Why the source cannot be installed; None if it can.
    [[nodiscard]] InstallError ReadSourceVersion() const;

    /// Both take the file out of the deletions and replacements that wait for the next restart.
    virtual void Install();
    virtual void ReplaceAtReboot();

    /// Makes the installed file stay through the next restart, and returns whether it was to be deleted then: by a
    /// removal, which has taken its registration and usage entry too. Raises Copy.
    virtual bool KeepAtRestart();

    /// A file that is already gone is no failure.
    virtual void DeleteDestination();
    virtual void DeleteAtReboot();

    /// Make the installed file known to the system, and unknown again. A plain file needs neither.
    virtual void Register() { Record(InstallProgress::Registered); }
    virtual void Unregister() { Record(InstallProgress::Unregistered); }

    /// Undoes Unregister: the file is known to the system again as it was before.
    virtual void RestoreRegistration() { Register(); }

    virtual void AddUsage();

    /// Raises Shared, with this user taken out, if others remain.
    virtual void RemoveUsage();

    /// Whether another installer uses the file. Never raises.
    bool QueryUsage() const;

    /// Makes the installed file and its backup writable. Never raises.
    void ClearReadOnly();

    /// Puts the old file back if Install has moved it away and no new one has arrived.
    void RestoreIfMissing();

    /// Undoes every recorded step that can be undone. Never raises.
    void Rollback();

    /// Deletes the old file and gives the new one its attributes.
    virtual void Commit();

    /// Copies a file, expanding it if it is packed.
    static void ExpandCopy(const CString& source, const CString& target);

protected:
    CUfxOsVersion GetOs() const { return m_os; }
    void Record(InstallProgress progress) { m_progress |= progress; }

    /// Raises an error about the installed file.
    [[noreturn]] void ThrowError(InstallError error, const CString& detail = {}) const;

private:
    bool Has(InstallProgress progress) const { return HasAny(m_progress, progress); }
    void CheckWritable() const;
    void DeleteBackup() const;
    bool MoveBackupBack() const;
    void TakeOutOfRestart();
    void TakenOutOfRestart(const QueuedOperations& operations);

    CUfxOsVersion m_os;
    InstallProgress m_progress = InstallProgress::None;
    CString m_name;
    CString m_sourcePath;
    CString m_destinationPath;
    CString m_backupPath;
    CString m_user;
    QueuedOperations m_takenOut;
    std::optional<QueuedDeletion> m_oldFileDeletion;
};
