#include "base/FileError.h"

#include "resources/ErrorIds.h"

#include <algorithm>

namespace dxs
{

namespace
{

constexpr FileError kKnownErrors[] = {
    {ERROR_FILE_NOT_FOUND, IDS_ERR_FILE_NOT_FOUND, FileErrorSubject::File},
    {ERROR_PATH_NOT_FOUND, IDS_ERR_FOLDER_NOT_FOUND, FileErrorSubject::File},
    {ERROR_TOO_MANY_OPEN_FILES, IDS_ERR_TOO_MANY_FILES, FileErrorSubject::File},
    {ERROR_ACCESS_DENIED, IDS_ERR_ACCESS_DENIED, FileErrorSubject::File},
    {ERROR_NOT_ENOUGH_MEMORY, IDS_ERR_OUT_OF_MEMORY, FileErrorSubject::File},
    {ERROR_SHARING_VIOLATION, IDS_ERR_FILE_LOCKED, FileErrorSubject::File},
    {ERROR_LOCK_VIOLATION, IDS_ERR_FILE_LOCKED, FileErrorSubject::File},
    {ERROR_FILE_READ_ONLY, IDS_ERR_FILE_WRITE, FileErrorSubject::File},
    {ERROR_ALREADY_EXISTS, IDS_ERR_FILE_EXISTS, FileErrorSubject::File},
    {ERROR_INVALID_DRIVE, IDS_ERR_INVALID_DRIVE, FileErrorSubject::Drive},
    {ERROR_WRITE_PROTECT, IDS_ERR_DISK_WRITE_PROTECTED, FileErrorSubject::Drive},
    {ERROR_BAD_UNIT, IDS_ERR_INVALID_DRIVE, FileErrorSubject::Drive},
    {ERROR_NOT_READY, IDS_ERR_DISK_NOT_READY, FileErrorSubject::Drive},
    {ERROR_CRC, IDS_ERR_FILE_READ, FileErrorSubject::Drive},
    {ERROR_SEEK, IDS_ERR_DISK_SEEK, FileErrorSubject::Drive},
    {ERROR_NOT_DOS_DISK, IDS_ERR_DISK_FORMAT, FileErrorSubject::Drive},
    {ERROR_SECTOR_NOT_FOUND, IDS_ERR_DISK_SEEK, FileErrorSubject::Drive},
    {ERROR_WRITE_FAULT, IDS_ERR_FILE_WRITE, FileErrorSubject::Drive},
    {ERROR_READ_FAULT, IDS_ERR_FILE_READ, FileErrorSubject::Drive},
    {ERROR_GEN_FAILURE, IDS_ERR_INVALID_DRIVE, FileErrorSubject::Drive},
    {ERROR_WRONG_DISK, IDS_ERR_DISK_CHANGE, FileErrorSubject::Drive},
};

} // namespace

FileError ExplainFileError(DWORD systemError, ErrorCode fallback)
{
    const auto* found = std::ranges::find(kKnownErrors, systemError, &FileError::systemError);
    return found != std::end(kKnownErrors) ? *found : FileError{systemError, fallback, FileErrorSubject::File};
}

} // namespace dxs
