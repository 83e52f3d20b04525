#pragma once

#include "base/Exception.h"
#include "base/FileMode.h"
#include "base/FileString.h"

#include <cstddef>
#include <cstdint>

namespace dxs
{

/// Seconds since 2000-01-01 00:00:00 UTC, modulo 2^32.
struct FileTimes
{
    std::uint32_t created = 0;
    std::uint32_t accessed = 0;
    std::uint32_t written = 0;
};

/// The platform's side of a File. Every failure is raised through Throw; the destructor closes without complaint.
class FileImpl
{
public:
    FileImpl() = default;
    FileImpl(const FileImpl&) = delete;
    FileImpl& operator=(const FileImpl&) = delete;
    virtual ~FileImpl() = default;

    virtual void Open(const FileString& name, FileMode mode) = 0;
    /// Creates the file, or empties an existing one. An empty name stands for the name used last.
    virtual void Create(const FileString& name, FileMode mode) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    /// Returns the number of bytes read, 0 at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    /// Writes all the bytes or fails.
    virtual void Write(const void* data, std::size_t size) = 0;
    virtual void Flush() = 0;
    /// Makes the current position the end of the file.
    virtual void SetEnd() = 0;

    virtual std::uint64_t Seek(std::uint64_t position) = 0;
    virtual std::uint64_t SeekEnd() = 0;
    virtual std::uint64_t Tell() const = 0;
    virtual std::uint64_t Size() const = 0;
    virtual FileTimes GetTimes() const = 0;

    /// Raises a FileException for the platform's last error; `code` stands in when that has no message of its own.
    [[noreturn]] virtual void Throw(ErrorCode code) const = 0;

protected:
    FileString m_name;
};

} // namespace dxs
