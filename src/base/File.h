#pragma once

#include "base/Exception.h"
#include "base/FileImpl.h"
#include "base/FileMode.h"
#include "base/FileString.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace dxs
{

/// A named file of bytes, closed when the object dies. Every failure, using a closed file included, raises a
/// FileException that carries the name and the Windows error.
class File
{
public:
    File() = default;
    explicit File(FileString name);
    virtual ~File() = default;

    virtual void SetName(const FileString& name);
    /// Raises "no file name" when there is none.
    virtual const FileString& GetName() const;

    /// Closes what was open before. After a failure the object is closed.
    void Open(FileMode mode);
    /// Like Open, but creates the file or empties an existing one. With FileMode::Folder it creates a folder, and
    /// the object then counts as open until Discard.
    void Create(FileMode mode);
    /// Creates the named folder. An existing one is an error, except with FileMode::WithParents.
    void CreateDirectory(FileMode mode = FileMode::None) const;
    bool IsOpen() const;
    virtual void Close();
    /// Closes without reporting a failure.
    void Discard();

    /// Returns the number of bytes read, 0 at the end of the file. With `exact`, fewer than `size` is an error.
    std::size_t Read(void* buffer, std::size_t size, bool exact);
    /// Writes all the bytes or fails.
    virtual void Write(const void* data, std::size_t size);
    void Flush();
    /// Makes the current position the end of the file.
    void Truncate();

    /// The three return the new position.
    std::uint64_t Seek(std::uint64_t position);
    virtual std::uint64_t Rewind();
    virtual std::uint64_t SeekEnd();
    std::uint64_t Tell() const;
    std::uint64_t GetSize() const;

    /// Overwrites the whole file with zeros, empties it and closes it. Returns true; a failure is raised.
    virtual bool Wipe();
    /// Deletes the named file. Raises nothing.
    [[nodiscard]] bool Delete() const;

private:
    FileImpl& Impl(ErrorCode errorWhenClosed) const;

    FileString m_name;
    std::unique_ptr<FileImpl> m_impl;
};

} // namespace dxs
