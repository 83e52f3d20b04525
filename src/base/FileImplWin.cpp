#include "base/FileImplWin.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "base/FileError.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <bit>

namespace dxs
{

namespace
{

constexpr std::int64_t kSecondsFrom1970To2000 = 946'684'800;

constexpr FileMode kReadModes = FileMode::Read | FileMode::ReadShared;
constexpr FileMode kWriteModes = FileMode::Write | FileMode::WriteShared;

DWORD AccessOf(FileMode mode)
{
    return (HasAny(mode, kReadModes) ? GENERIC_READ : 0) | (HasAny(mode, kWriteModes) ? GENERIC_WRITE : 0);
}

DWORD SharingOf(FileMode mode)
{
    if (HasAny(mode, FileMode::WriteShared))
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    return HasAny(mode, FileMode::ReadShared) ? FILE_SHARE_READ : 0;
}

DWORD AttributesOf(FileMode mode)
{
    return (HasAny(mode, FileMode::Hidden) ? FILE_ATTRIBUTE_HIDDEN : 0) |
           (HasAny(mode, FileMode::System) ? FILE_ATTRIBUTE_SYSTEM : 0);
}

DWORD DispositionOf(FileMode mode)
{
    if (HasAny(mode, FileMode::Truncate))
        return TRUNCATE_EXISTING;
    return HasAny(mode, kWriteModes | FileMode::OpenAlways) ? OPEN_ALWAYS : OPEN_EXISTING;
}

DWORD TransferSize(std::size_t size)
{
    return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

std::uint32_t SecondsSince2000(FILETIME time)
{
    const std::int64_t seconds = DateTime::FileTimeToSeconds(std::bit_cast<std::int64_t>(time));
    return static_cast<std::uint32_t>(seconds - kSecondsFrom1970To2000);
}

} // namespace

void FileImplWin::Open(const FileString& name, FileMode mode)
{
    m_name = name;
    // Windows refuses this combination itself, but Wine would empty the file.
    if (HasAny(mode, FileMode::Truncate) && !HasAny(mode, kWriteModes))
    {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        Throw(IDS_ERR_FILE_OPEN);
    }
    if (!OpenHandle(mode, DispositionOf(mode)))
        Throw(IDS_ERR_FILE_OPEN);
    if (HasAny(mode, FileMode::Append))
        SeekEnd();
}

void FileImplWin::Create(const FileString& name, FileMode mode)
{
    if (!name.empty())
        m_name = name;
    if (OpenHandle(mode, CREATE_NEW))
        return;
    const DWORD createError = ::GetLastError();
    if (OpenHandle(mode | FileMode::Write, TRUNCATE_EXISTING))
        return;
    // With no file to empty, only the first attempt tells what is wrong.
    if (::GetLastError() == ERROR_FILE_NOT_FOUND)
        ::SetLastError(createError);
    Throw(IDS_ERR_FILE_CREATE);
}

void FileImplWin::Close()
{
    if (m_handle && !::CloseHandle(m_handle.Release()))
        Throw(IDS_ERR_FILE_CLOSE);
}

bool FileImplWin::IsOpen() const
{
    return static_cast<bool>(m_handle);
}

std::size_t FileImplWin::Read(void* buffer, std::size_t size)
{
    DWORD count = 0;
    if (!::ReadFile(m_handle.Get(), buffer, TransferSize(size), &count, nullptr))
        Throw(IDS_ERR_FILE_READ);
    return count;
}

void FileImplWin::Write(const void* data, std::size_t size)
{
    DWORD count = 0;
    if (!::WriteFile(m_handle.Get(), data, TransferSize(size), &count, nullptr))
        Throw(IDS_ERR_FILE_WRITE);
    if (count != size)
    {
        // A short write leaves the last error of some earlier call.
        ::SetLastError(ERROR_SUCCESS);
        Throw(IDS_ERR_FILE_WRITE);
    }
}

void FileImplWin::Flush()
{
    if (m_writable && !::FlushFileBuffers(m_handle.Get()))
        Throw(IDS_ERR_FILE_WRITE);
}

void FileImplWin::SetEnd()
{
    if (!::SetEndOfFile(m_handle.Get()))
        Throw(IDS_ERR_FILE_WRITE);
}

std::uint64_t FileImplWin::Seek(std::uint64_t position)
{
    return MovePointer(position, FILE_BEGIN);
}

std::uint64_t FileImplWin::SeekEnd()
{
    return MovePointer(0, FILE_END);
}

std::uint64_t FileImplWin::Tell() const
{
    return MovePointer(0, FILE_CURRENT);
}

std::uint64_t FileImplWin::Size() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_handle.Get(), &size))
        Throw(IDS_ERR_FILE_READ);
    return std::bit_cast<std::uint64_t>(size);
}

FileTimes FileImplWin::GetTimes() const
{
    FILETIME created{};
    FILETIME accessed{};
    FILETIME written{};
    if (!::GetFileTime(m_handle.Get(), &created, &accessed, &written))
        Throw(IDS_ERR_FILE_READ);
    return {SecondsSince2000(created), SecondsSince2000(accessed), SecondsSince2000(written)};
}

void FileImplWin::Throw(ErrorCode code) const
{
    const FileError error = ExplainFileError(::GetLastError(), code);
    const StringBase subject = error.subject == FileErrorSubject::Drive ? m_name.GetDrive() : m_name.GetDisplayText();
    throw FileException(error.code, m_name, error.systemError, subject);
}

bool FileImplWin::OpenHandle(FileMode mode, DWORD disposition)
{
    m_writable = HasAny(mode, kWriteModes);
    m_handle.Reset(::CreateFileA(m_name.c_str(), AccessOf(mode), SharingOf(mode), nullptr, disposition,
                                 AttributesOf(mode), nullptr));
    return IsOpen();
}

std::uint64_t FileImplWin::MovePointer(std::uint64_t distance, DWORD origin) const
{
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(m_handle.Get(), std::bit_cast<LARGE_INTEGER>(distance), &position, origin))
        Throw(IDS_ERR_FILE_READ);
    return std::bit_cast<std::uint64_t>(position);
}

} // namespace dxs
