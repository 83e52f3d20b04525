#include "ui/UfxFile.h"

#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <algorithm>
#include <array>
#include <bit>

namespace
{

DWORD SharingFor(DWORD access)
{
    return (access & FILE_WRITE_DATA) != 0 ? 0 : FILE_SHARE_READ;
}

/// The time that a wiped file shows: the first whole day that every file system can store, in every time zone.
FILETIME WipedTime()
{
    constexpr SYSTEMTIME kTime = {.wYear = 1980, .wMonth = 1, .wDay = 2};
    FILETIME time{};
    ::SystemTimeToFileTime(&kTime, &time);
    return time;
}

} // namespace

bool CUfxFile::TryOpen(const CString& path, DWORD access, DWORD sharing, DWORD disposition, DWORD attributes)
{
    if (IsOpen())
        Close();
    if (!path.empty())
        m_name = path;
    m_handle.Reset(::CreateFileA(m_name.c_str(), access, sharing, nullptr, disposition, attributes, nullptr));
    return IsOpen();
}

void CUfxFile::Check(bool succeeded, UINT code) const
{
    if (!succeeded)
        UfxThrowFileException(m_name, code);
}

void CUfxFile::Open(const CString& path, DWORD access, DWORD disposition, DWORD attributes)
{
    Check(TryOpen(path, access, SharingFor(access), disposition, attributes), IDS_ERR_FILE_OPEN);
}

void CUfxFile::Create(const CString& path, DWORD access, DWORD disposition, DWORD attributes)
{
    Check(TryOpen(path, access, 0, disposition, attributes), IDS_ERR_FILE_CREATE);
}

void CUfxFile::Close()
{
    if (!IsOpen())
        UfxThrowFileException(m_name, IDS_ERR_FILE_CLOSE, ERROR_INVALID_HANDLE);
    // Given up before the call: a handle that failed to close may already name another object.
    Check(::CloseHandle(m_handle.Release()), IDS_ERR_FILE_CLOSE);
}

void CUfxFile::Clear()
{
    if (IsOpen())
        Close();
    m_name.clear();
}

void CUfxFile::Read(MutableByteView buffer)
{
    if (ReadSome(buffer) != buffer.size())
        UfxThrowFileException(m_name, IDS_ERR_FILE_READ, ERROR_INVALID_DATA);
}

std::size_t CUfxFile::ReadSome(MutableByteView buffer)
{
    DWORD count = 0;
    Check(::ReadFile(m_handle.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr),
          IDS_ERR_FILE_READ);
    return count;
}

std::uint32_t CUfxFile::ReadNumber(std::size_t size)
{
    std::array<std::uint8_t, sizeof(std::uint32_t)> bytes{};
    Read(std::span(bytes).first(std::min(size, bytes.size())));
    return std::bit_cast<std::uint32_t>(bytes);
}

void CUfxFile::Write(ByteView bytes)
{
    DWORD count = 0;
    Check(::WriteFile(m_handle.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr),
          IDS_ERR_FILE_WRITE);
    if (count != bytes.size())
        UfxThrowFileException(m_name, IDS_ERR_FILE_WRITE, ERROR_DISK_FULL);
}

void CUfxFile::WriteZeros(std::uint64_t count)
{
    // Static, so that wiping a file cannot fail for lack of memory.
    constexpr std::size_t kPieceSize = 61440;
    static std::array<std::uint8_t, kPieceSize> zeros;

    while (count > 0)
    {
        const ByteView piece = std::span(zeros).first(std::min(count, kPieceSize));
        Write(piece);
        count -= piece.size();
    }
}

void CUfxFile::Seek(std::uint64_t offset)
{
    const LARGE_INTEGER distance = {.QuadPart = static_cast<LONGLONG>(offset)};
    Check(::SetFilePointerEx(m_handle.Get(), distance, nullptr, FILE_BEGIN), IDS_ERR_FILE_READ);
}

bool CUfxFile::Flush()
{
    return ::FlushFileBuffers(m_handle.Get());
}

std::uint64_t CUfxFile::GetSize() const
{
    LARGE_INTEGER size{};
    Check(::GetFileSizeEx(m_handle.Get(), &size), IDS_ERR_FILE_READ);
    return static_cast<std::uint64_t>(size.QuadPart);
}

UfxFileTimes CUfxFile::GetTime() const
{
    UfxFileTimes times{};
    Check(::GetFileTime(m_handle.Get(), &times.creation, &times.lastAccess, &times.lastWrite), IDS_ERR_FILE_READ);
    return times;
}

DWORD CUfxFile::GetAttributes() const
{
    const DWORD attributes = ::GetFileAttributesA(m_name.c_str());
    Check(attributes != INVALID_FILE_ATTRIBUTES, IDS_ERR_FILE_READ);
    return attributes;
}

void CUfxFile::SetAttributes(DWORD attributes)
{
    Check(::SetFileAttributesA(m_name.c_str(), attributes), IDS_ERR_FILE_WRITE);
}

bool CUfxFile::Delete(bool mustExist)
{
    if (::DeleteFileA(m_name.c_str()))
        return true;
    Check(!mustExist && ::GetLastError() == ERROR_FILE_NOT_FOUND, IDS_ERR_ACCESS_DENIED);
    return false;
}

void CUfxFile::Rename(const CString& newName)
{
    CString target = m_name.substr(0, UfxFindPathPart(m_name, UfxPathPart::FileName));
    target += UfxGetPathPart(newName, UfxPathPart::FileName);

    const bool moved = ::MoveFileA(m_name.c_str(), target.c_str());
    if (!moved && ::GetLastError() == ERROR_ALREADY_EXISTS)
    {
        throw CUfxFileException(IDS_ERR_FILE_EXISTS, UfxDisplayPath(target, kUfxLongPath), m_name,
                                ERROR_ALREADY_EXISTS);
    }
    Check(moved, IDS_ERR_ACCESS_DENIED);
    m_name = std::move(target);
}

bool CUfxFile::WipeAndDelete()
{
    if (!TryOpen({}, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
    {
        Check(::GetLastError() == ERROR_FILE_NOT_FOUND, IDS_ERR_FILE_OPEN);
        return false;
    }
    Wipe();
    Close();

    // The folder entry of a deleted file keeps its name, so the file first takes one that tells nothing.
    CUfxFile placeholder(UfxMakeTempFile(UfxExtractPath(UfxMakeFullPath(m_name), UfxPathPart::Location)));
    placeholder.Delete(false);
    Rename(placeholder.GetName());
    return Delete(true);
}

void CUfxFile::Wipe()
{
    // Without the flush, the cache would drop the zeros when the file is cut and they would never reach the disk.
    WriteZeros(GetSize());
    Check(Flush(), IDS_ERR_FILE_WRITE);
    Seek(0);
    Check(::SetEndOfFile(m_handle.Get()), IDS_ERR_FILE_WRITE);

    const FILETIME time = WipedTime();
    Check(::SetFileTime(m_handle.Get(), &time, &time, &time), IDS_ERR_FILE_WRITE);
}
