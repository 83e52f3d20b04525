#pragma once

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "framework/UniqueHandle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

struct UfxFileTimes
{
    FILETIME creation;
    FILETIME lastAccess;
    FILETIME lastWrite;
};

/// A file's path and, while it is open, its handle. Every failure raises CUfxFileException, except in the destructor,
/// which closes the file silently.
class CUfxFile
{
public:
    explicit CUfxFile(CString path = {}) : m_name(std::move(path)) {}
    virtual ~CUfxFile() = default;

    const CString& GetName() const { return m_name; }
    bool IsOpen() const { return static_cast<bool>(m_handle); }

    /// Null while the file is closed. It stays this object's.
    HANDLE GetHandle() const { return m_handle.Get(); }

    /// Opens `path`, or the stored name when it is empty; a file that is still open is closed first.
    /// Others may go on reading unless `access` holds FILE_WRITE_DATA itself, which GENERIC_WRITE does not.
    void Open(const CString& path = {}, DWORD access = GENERIC_READ, DWORD disposition = OPEN_EXISTING,
              DWORD attributes = FILE_ATTRIBUTE_NORMAL);
    /// As Open, but shares the file with nobody.
    void Create(const CString& path = {}, DWORD access = GENERIC_READ | GENERIC_WRITE,
                DWORD disposition = CREATE_ALWAYS, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
    /// Closing a file that is not open is an error. The file counts as closed even when the system refuses to close
    /// it: the handle is given up first, so that no later call closes it again.
    virtual void Close();
    /// Closes the file if it is open, and forgets its name.
    virtual void Clear();

    // These need the file open.

    /// Fills `buffer`; a short read is an error.
    void Read(MutableByteView buffer);
    /// Fills as much of `buffer` as the file has left, and returns how much that was.
    [[nodiscard]] std::size_t ReadSome(MutableByteView buffer);
    /// The record at `offset`, of which the first `size` bytes are read and the rest is zero; none when the file ends
    /// before them.
    template <typename Record>
    std::optional<Record> ReadRecordAt(std::uint64_t offset, std::size_t size = sizeof(Record))
    {
        std::array<std::uint8_t, sizeof(Record)> bytes{};
        Seek(offset);
        return ReadSome(std::span(bytes).first(size)) == size ? ReadRecord<Record>(bytes) : std::nullopt;
    }
    /// A little-endian number of one to four bytes.
    std::uint32_t ReadNumber(std::size_t size);
    /// Writes all of `bytes`; a short write is an error.
    void Write(ByteView bytes);
    void WriteZeros(std::uint64_t count);
    void Seek(std::uint64_t offset);
    [[nodiscard]] bool Flush();
    std::uint64_t GetSize() const;
    UfxFileTimes GetTime() const;

    // These go by the name.

    DWORD GetAttributes() const;
    void SetAttributes(DWORD attributes);
    /// Returns false for a file that does not exist, unless it must.
    bool Delete(bool mustExist);
    /// Renames the closed file within its folder; a folder in `newName` is ignored.
    void Rename(const CString& newName);
    /// Overwrites the file's bytes, times and name before it deletes it. Returns false when there is no such file.
    bool WipeAndDelete();

protected:
    void SetName(CString path) { m_name = std::move(path); }

private:
    /// Leaves the file closed and the reason in the thread's last error when it fails.
    bool TryOpen(const CString& path, DWORD access, DWORD sharing, DWORD disposition, DWORD attributes);
    /// Raises `code`, or what the last error makes of it, unless the call has succeeded.
    void Check(bool succeeded, UINT code) const;
    void Wipe();

    CString m_name;
    UniqueKernelHandle m_handle;
};
