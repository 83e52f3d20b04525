#include "base/File.h"

#include "base/Exception.h"
#include "base/FileImplWin.h"
#include "framework/Win32.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dxs
{

namespace
{

constexpr std::uint64_t kWipeBlockSize = 60 * 1024;

/// "\\server\share" splits into two empty components, the server and the share.
constexpr std::size_t kShareComponents = 4;

void CreateFolder(const FileString& folder)
{
    if (!::CreateDirectoryA(folder.c_str(), nullptr))
    {
        const DWORD systemError = ::GetLastError();
        throw FileException(IDS_ERR_FILE_CREATE, folder, systemError);
    }
}

void CreateFolderWithParents(const FileString& folder)
{
    const std::vector<StringBase> components = folder.Split();
    const bool onNetwork = !components.empty() && components.front().empty();
    FileString path = onNetwork ? "\\\\" : "";
    for (std::size_t count = 1; count <= components.size(); ++count)
    {
        path.Append(components[count - 1]);
        // Servers and shares are not ours to create, but a missing one that is the goal must still fail.
        const bool leadsToShare = onNetwork && count <= kShareComponents && count < components.size();
        if (!leadsToShare && !path.DirectoryExists())
            CreateFolder(path);
    }
}

/// The platform object knows the name it was opened with; errors should show the one that the caller knows.
template <typename Operation>
auto ReportingAs(const FileString& name, Operation operation)
{
    try
    {
        return operation();
    }
    catch (FileException& error)
    {
        error.SetFileName(name);
        throw;
    }
}

} // namespace

File::File(FileString name) : m_name(std::move(name)) {}

void File::SetName(const FileString& name)
{
    m_name = name;
}

const FileString& File::GetName() const
{
    if (m_name.empty())
        throw FileException(IDS_ERR_BAD_PATH, m_name);
    return m_name;
}

void File::Open(FileMode mode)
{
    Discard();
    auto impl = std::make_unique<FileImplWin>();
    try
    {
        impl->Open(m_name, mode);
    }
    catch (const Exception&)
    {
        throw;
    }
    catch (const std::exception&)
    {
        throw FileException(IDS_ERR_FILE_OPEN, m_name);
    }
    m_impl = std::move(impl);
}

void File::Create(FileMode mode)
{
    Discard();
    auto impl = std::make_unique<FileImplWin>();
    if (HasAny(mode, FileMode::Folder))
        CreateDirectory(mode);
    else
        impl->Create(m_name, mode);
    m_impl = std::move(impl);
}

void File::CreateDirectory(FileMode mode) const
{
    if (HasAny(mode, FileMode::WithParents))
        CreateFolderWithParents(m_name);
    else
        CreateFolder(m_name);
}

bool File::IsOpen() const
{
    return m_impl != nullptr;
}

void File::Close()
{
    if (m_impl && m_impl->IsOpen())
        std::exchange(m_impl, nullptr)->Close();
}

void File::Discard()
{
    m_impl.reset();
}

std::size_t File::Read(void* buffer, std::size_t size, bool exact)
{
    const std::size_t count = ReportingAs(m_name, [&] { return Impl(IDS_ERR_FILE_READ).Read(buffer, size); });
    if (exact && count != size)
        throw FileException(IDS_ERR_FILE_READ, m_name);
    return count;
}

void File::Write(const void* data, std::size_t size)
{
    ReportingAs(m_name, [&] { Impl(IDS_ERR_FILE_WRITE).Write(data, size); });
}

void File::Flush()
{
    Impl(IDS_ERR_FILE_WRITE).Flush();
}

void File::Truncate()
{
    Impl(IDS_ERR_FILE_WRITE).SetEnd();
}

std::uint64_t File::Seek(std::uint64_t position)
{
    return Impl(IDS_ERR_FILE_READ).Seek(position);
}

std::uint64_t File::Rewind()
{
    return Seek(0);
}

std::uint64_t File::SeekEnd()
{
    return Impl(IDS_ERR_FILE_READ).SeekEnd();
}

std::uint64_t File::Tell() const
{
    return Impl(IDS_ERR_FILE_READ).Tell();
}

std::uint64_t File::GetSize() const
{
    return Impl(IDS_ERR_FILE_READ).Size();
}

bool File::Wipe()
{
    const std::uint64_t size = GetSize();
    const std::vector<std::uint8_t> zeros(std::min(size, kWipeBlockSize));
    Rewind();
    for (std::uint64_t done = 0; done < size; done += zeros.size())
        Write(zeros.data(), std::min(zeros.size(), size - done));
    // Zeros that are still in the cache would be dropped by the truncation and never reach the disk.
    Flush();
    Rewind();
    Truncate();
    File::Close();
    return true;
}

bool File::Delete() const
{
    return ::DeleteFileA(m_name.c_str()) != FALSE;
}

FileImpl& File::Impl(ErrorCode errorWhenClosed) const
{
    if (!m_impl)
        throw FileException(errorWhenClosed, m_name, ERROR_INVALID_HANDLE);
    return *m_impl;
}

} // namespace dxs
