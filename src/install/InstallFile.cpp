#include "install/InstallFile.h"

#include "base/StringBase.h"
#include "install/UsageList.h"
#include "resources/ErrorIds.h"
#include "ui/UfxFile.h"
#include "ui/UfxPath.h"

#include <lzexpand.h>

namespace
{

using enum InstallProgress;

/// A copy of the file as the version check sees it.
struct Examined
{
    CUfxFileVersion version;
    std::uint64_t size;
};

InstallError ErrorFor(const CUfxException& error)
{
    const auto* fileError = dynamic_cast<const CUfxFileException*>(&error);
    return fileError && fileError->GetOsError() == ERROR_ACCESS_DENIED ? InstallError::AccessDenied
                                                                       : InstallError::Internal;
}

Examined Examine(const CString& path, UfxDateAsVersion dateAsVersion)
{
    try
    {
        CUfxFileVersion version(path, kVersionMarker, dateAsVersion);
        version.Read();
        version.GetExeType();
        if (const std::uint64_t size = FileSizeOf(path); size != 0)
            return {std::move(version), size};
    }
    catch (const CUfxException& error)
    {
        if (error.GetCode() != IDS_ERR_FILE_CORRUPT)
            throw CInstallException(ErrorFor(error));
    }
    throw CInstallException(InstallError::Corrupt, path);
}

Examined ExamineSource(const CString& path, UfxDateAsVersion dateAsVersion)
{
    if (!UfxFileExists(path))
        throw CInstallException(InstallError::NotFound, path);
    return Examine(path, dateAsVersion);
}

// A data file has no processor.
bool FitsThisProcessor(Examined& file)
{
    const UfxProcessor processor = file.version.GetExeType().processor;
    return processor == UfxProcessor::X64 || processor == UfxProcessor::Unknown;
}

/// The system's reason for refusing to open an existing file; ERROR_SUCCESS if it does not.
DWORD RefusalToOpen(const CString& path, DWORD access, DWORD share)
{
    const UniqueKernelHandle file(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr));
    return file ? ERROR_SUCCESS : ::GetLastError();
}

bool HasAttribute(const CString& path, DWORD attribute)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

/// Whether the attribute has changed.
bool SetReadOnly(const CString& path, bool readOnly)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && ((attributes & FILE_ATTRIBUTE_READONLY) != 0) != readOnly &&
           ::SetFileAttributesA(path.c_str(), attributes ^ FILE_ATTRIBUTE_READONLY);
}

bool DeleteIfPresent(const CString& path)
{
    return ::DeleteFileA(path.c_str()) || !UfxFileExists(path);
}

/// A file that the expansion library reads or writes. The library's own opening takes no path of more than 128
/// characters, so the system opens it.
class LzFile
{
public:
    /// `reading` expands the file if it is packed.
    LzFile(const CString& path, bool reading)
    {
        UniqueKernelHandle file(reading ? ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                        : ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return;
        // The library takes over the file, and closes it with LZClose.
        const auto handle = static_cast<HFILE>(reinterpret_cast<INT_PTR>(file.Get()));
        m_handle = reading ? ::LZInit(handle) : handle;
        if (IsOpen())
            static_cast<void>(file.Release());
    }
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;

    ~LzFile()
    {
        if (IsOpen())
            ::LZClose(m_handle);
    }

    bool IsOpen() const { return m_handle >= 0; }
    INT Get() const { return m_handle; }

private:
    INT m_handle = LZERROR_BADINHANDLE;
};

} // namespace

CString FormatVersionText(const UfxVersion& version, bool productForm)
{
    return productForm ? version.Format()
                       : Printf("%u.%u.%u.%u", version.major, version.minor, version.build, version.revision);
}

std::uint64_t FileSizeOf(const CString& path)
{
    CUfxFile file(path);
    file.Open();
    return file.GetSize();
}

CInstallFile::CInstallFile(const CString& name, const CString& sourceFolder, const CString& destinationFolder,
                           CUfxOsVersion os)
    : m_os(os)
{
    Init(name, sourceFolder, destinationFolder);
}

void CInstallFile::Init(const CString& name, const CString& sourceFolder, const CString& destinationFolder)
{
    m_name = name;
    m_sourcePath = UfxAppendPath(sourceFolder, name);
    m_destinationPath = UfxAppendPath(destinationFolder, name);
    m_backupPath = UfxAppendPath(destinationFolder, name.substr(0, name.rfind('.')) + ".tmp");
}

int CInstallFile::CompareName(const CString& name) const
{
    return dxs::StringBase(m_name).CompareNoCase(name);
}

bool CInstallFile::DestinationExists()
{
    const bool exists = UfxFileExists(m_destinationPath);
    if (exists)
        Record(InstallProgress::DestinationExists);
    return exists;
}

void CInstallFile::CheckAccess()
{
    if (HasAttribute(m_sourcePath, FILE_ATTRIBUTE_READONLY))
        Record(SourceReadOnly);

    if (!Has(InstallProgress::DestinationExists))
        ThrowError(InstallError::NotFound);
    if (RefusalToOpen(m_destinationPath, GENERIC_READ, FILE_SHARE_READ) != ERROR_SUCCESS)
        ThrowError(InstallError::AccessDenied);
    if (HasAttribute(m_destinationPath, FILE_ATTRIBUTE_READONLY))
    {
        Record(DestinationReadOnly);
        ThrowError(InstallError::ReadOnly);
    }
    if (HasAttribute(m_destinationPath, FILE_ATTRIBUTE_OFFLINE))
        ThrowError(InstallError::AccessDenied);
    CheckWritable();
}

bool CInstallFile::CompareVersions(InstallOptions options)
{
    if (!Has(InstallProgress::DestinationExists))
        return false;

    const bool productVersion = HasAny(options, InstallOptions::ProductVersion);
    const auto dateAsVersion = productVersion ? UfxDateAsVersion::Refused : UfxDateAsVersion::Allowed;
    Examined source = ExamineSource(m_sourcePath, dateAsVersion);
    Examined installed = Examine(m_destinationPath, dateAsVersion);
    if (!FitsThisProcessor(source))
        throw CInstallException(InstallError::WrongProcessor, m_sourcePath);

    const int order = installed.version.Compare(source.version);
    if (order > 0)
    {
        throw CInstallException::NewerVersion(m_sourcePath, FormatVersionText(source.version.Read(), productVersion),
                                              m_destinationPath,
                                              FormatVersionText(installed.version.Read(), productVersion));
    }
    return order == 0 && installed.size == source.size;
}

InstallError CInstallFile::ReadSourceVersion() const
{
    try
    {
        Examined source = ExamineSource(m_sourcePath, UfxDateAsVersion::Allowed);
        if (source.version.Read().revision == 0)
            return InstallError::Corrupt;
        return FitsThisProcessor(source) ? InstallError::None : InstallError::WrongProcessor;
    }
    catch (const CInstallException& error)
    {
        return error.GetError();
    }
}

void CInstallFile::Install()
{
    Record(BackupNamed);
    // At a second attempt the backup is the only copy of the old file.
    if (!Has(MovedToBackup))
    {
        DeleteBackup();
        if (UfxFileExists(m_destinationPath))
        {
            if (!::MoveFileA(m_destinationPath.c_str(), m_backupPath.c_str()))
                ThrowError(InstallError::Rename);
            Record(MovedToBackup);
        }
    }

    const auto failed = [this] {
        ::DeleteFileA(m_destinationPath.c_str());
        return CInstallException(InstallError::Copy, m_sourcePath, m_destinationPath);
    };
    if (!::CopyFileA(m_sourcePath.c_str(), m_destinationPath.c_str(), FALSE))
        throw failed();
    try
    {
        // A removal may have left the old file's deletion waiting for the restart, which would take the new one.
        TakeOutOfRestart();
    }
    catch (const CUfxException&)
    {
        throw failed();
    }
    Record(Copied);
}

void CInstallFile::ReplaceAtReboot()
{
    try
    {
        // What a removal has left for the restart goes back into the queue if this is undone.
        ReplacedAtReboot replaced = ReplaceFileAtReboot(m_destinationPath, m_sourcePath, m_os);
        m_oldFileDeletion = std::move(replaced.oldFileDeletion);
        TakenOutOfRestart(replaced.takenOut);
        Record(ReplacedAtRestart);
    }
    catch (const CUfxException&)
    {
        throw CInstallException(InstallError::Copy, m_sourcePath, m_destinationPath);
    }
}

bool CInstallFile::KeepAtRestart()
{
    try
    {
        TakeOutOfRestart();
    }
    catch (const CUfxException&)
    {
        // No error of those that the user may retry or ignore names the restart's queue; this one keeps the question.
        throw CInstallException(InstallError::Copy, m_sourcePath, m_destinationPath);
    }
    return m_takenOut.deletesFile;
}

void CInstallFile::DeleteDestination()
{
    if (!DeleteIfPresent(m_destinationPath))
        ThrowError(InstallError::Delete);
}

void CInstallFile::DeleteAtReboot()
{
    try
    {
        DeleteFileAtReboot(m_destinationPath, m_os);
    }
    catch (const CUfxException&)
    {
        ThrowError(InstallError::Delete);
    }
}

void CInstallFile::AddUsage()
{
    if (UsageList(m_name).Add(m_user))
        Record(UsageAdded);
}

void CInstallFile::RemoveUsage()
{
    const UsageList::Removal removal = UsageList(m_name).Remove(m_user);
    if (removal != UsageList::Removal::NotListed)
        Record(UsageRemoved);
    if (removal == UsageList::Removal::OthersRemain)
        throw CInstallException(InstallError::Shared, m_name);
}

bool CInstallFile::QueryUsage() const
{
    return UsageList(m_name).HasOtherUsers(m_user);
}

void CInstallFile::ClearReadOnly()
{
    if (SetReadOnly(m_destinationPath, false))
        Record(ReadOnlyCleared);
    if (Has(BackupNamed))
        SetReadOnly(m_backupPath, false);
}

void CInstallFile::RestoreIfMissing()
{
    if (Has(MovedToBackup) && !Has(Copied) && MoveBackupBack())
        m_progress &= ~MovedToBackup;
}

void CInstallFile::Rollback()
{
    // The undoing steps record themselves too, and must not be undone in turn.
    const InstallProgress done = m_progress;
    const auto undo = [&](InstallProgress progress, auto step) {
        try
        {
            if (HasAny(done, progress))
                step();
        }
        catch (...)
        {
            // The remaining steps matter more, and so does the error that led here.
        }
    };

    undo(UsageAdded, [this] { RemoveUsage(); });
    undo(Registered, [this] { Unregister(); });
    undo(Copied, [this] {
        SetReadOnly(m_destinationPath, false);
        // An old file takes the new one's place in one move, so that one of them is there whatever fails.
        if (!Has(MovedToBackup))
            DeleteIfPresent(m_destinationPath);
    });
    undo(MovedToBackup, [this] { MoveBackupBack(); });
    // The new file is no longer in use: its driver has been stopped with its registration.
    bool oldFileBack = true;
    undo(ReplacedAtRestart, [&] {
        oldFileBack = false;
        UndoReplaceFileAtReboot(m_destinationPath, m_oldFileDeletion, m_os);
        oldFileBack = true;
    });
    // What was to become of the old file at the restart must not befall the new one.
    undo(RestartOperationsTaken, [&] {
        if (oldFileBack)
            RestoreAtReboot(m_destinationPath, m_takenOut, m_os);
    });
    undo(ReadOnlyCleared, [this] { SetReadOnly(m_destinationPath, true); });
    undo(UsageRemoved, [this] { AddUsage(); });
    undo(Unregistered | RegistrationFound, [this] { RestoreRegistration(); });
}

void CInstallFile::Commit()
{
    RestoreIfMissing();
    if (Has(MovedToBackup) && !Has(Copied))
        throw CInstallException(InstallError::Rename, m_backupPath);
    if (Has(BackupNamed))
        DeleteBackup();

    if (Has(SourceReadOnly) && !Has(DestinationReadOnly))
        SetReadOnly(m_destinationPath, false);
    if (Has(ReadOnlyCleared))
        SetReadOnly(m_destinationPath, true);
}

void CInstallFile::ExpandCopy(const CString& source, const CString& target)
{
    const LzFile input(source, true);
    const LzFile output(target, false);
    if (!output.IsOpen())
        throw CInstallException(InstallError::Create, target);
    if (!input.IsOpen())
        throw CInstallException(InstallError::NotFound, source);

    // A packed file that has been cut short expands without an error, but to less than its header promises.
    const LONG size = ::LZSeek(input.Get(), 0, FILE_END);
    if (size < 0 || ::LZSeek(input.Get(), 0, FILE_BEGIN) != 0 || ::LZCopy(input.Get(), output.Get()) != size)
        throw CInstallException(InstallError::Copy, source, target);
}

void CInstallFile::ThrowError(InstallError error, const CString& detail) const
{
    throw CInstallException(error, m_destinationPath, detail);
}

void CInstallFile::CheckWritable() const
{
    const DWORD refusal = RefusalToOpen(m_destinationPath, GENERIC_READ | GENERIC_WRITE, 0);
    if (refusal == ERROR_ACCESS_DENIED)
        ThrowError(InstallError::AccessDenied);
    if (refusal == ERROR_SHARING_VIOLATION || refusal == ERROR_LOCK_VIOLATION)
        ThrowError(InstallError::InUse);
}

void CInstallFile::DeleteBackup() const
{
    if (!DeleteIfPresent(m_backupPath))
        throw CInstallException(InstallError::Delete, m_backupPath);
}

bool CInstallFile::MoveBackupBack() const
{
    return ::MoveFileExA(m_backupPath.c_str(), m_destinationPath.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// A repeated attempt finds nothing more to take out, but must not forget what the first has taken.
void CInstallFile::TakeOutOfRestart()
{
    TakenOutOfRestart(KeepFileAtReboot(m_destinationPath, m_os));
}

void CInstallFile::TakenOutOfRestart(const QueuedOperations& operations)
{
    m_takenOut += operations;
    if (!m_takenOut.IsEmpty())
        Record(RestartOperationsTaken);
}
