#pragma once

#include "base/FileImpl.h"
#include "framework/UniqueHandle.h"

namespace dxs
{

/// A file behind a Windows handle.
class FileImplWin final : public FileImpl
{
public:
    void Open(const FileString& name, FileMode mode) override;
    void Create(const FileString& name, FileMode mode) override;
    void Close() override;
    bool IsOpen() const override;

    std::size_t Read(void* buffer, std::size_t size) override;
    void Write(const void* data, std::size_t size) override;
    void Flush() override;
    void SetEnd() override;

    std::uint64_t Seek(std::uint64_t position) override;
    std::uint64_t SeekEnd() override;
    std::uint64_t Tell() const override;
    std::uint64_t Size() const override;
    FileTimes GetTimes() const override;

    [[noreturn]] void Throw(ErrorCode code) const override;

private:
    bool OpenHandle(FileMode mode, DWORD disposition);
    std::uint64_t MovePointer(std::uint64_t distance, DWORD origin) const;

    UniqueKernelHandle m_handle;
    bool m_writable = false;
};

} // namespace dxs
