#include "ui/UfxVersionResource.h"

#include "framework/SystemPaths.h"
#include "resources/ErrorIds.h"
#include "ui/ResourceCheck.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

namespace
{

// VerQueryValue is not told the size of the block and may trust the lengths inside it. They have 16 bits each: one for
// each of the four levels, and one for a text of two-byte characters, reach no further than this.
constexpr std::size_t kMargin = 6 * 0x10000;

// A block has at most 64 KB, and the system asks for room to convert it. For a damaged one it may ask for gigabytes.
constexpr DWORD kMaxSize = 1024 * 1024;

constexpr std::size_t kCopyPieceSize = 0x10000;

/// A new, empty file in the folder for temporary files, deleted again with this object. Raises CUfxFileException.
class TemporaryFile
{
public:
    TemporaryFile() : m_path(UfxMakeTempFile(QueryText(::GetTempPathA))) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { ::DeleteFileA(m_path.c_str()); }

    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};

/// Reads the piece of an open file that begins at `offset`; none when that fails.
std::optional<ByteView> ReadPiece(CUfxFile& file, std::uint64_t offset, Bytes& piece)
{
    try
    {
        file.Seek(offset);
        return ByteView(piece).first(file.ReadSome(piece));
    }
    catch (const CUfxFileException&)
    {
        return std::nullopt;
    }
}

/// Copies `source` into the file `copy`, which it creates and leaves open. False when the source cannot be read to its
/// end; raises CUfxFileException when the copy cannot be written.
bool TryCopy(CUfxFile& source, CUfxFile& copy)
{
    Bytes piece(kCopyPieceSize);
    copy.Create({}, GENERIC_WRITE, CREATE_ALWAYS);
    for (std::uint64_t offset = 0;;)
    {
        const std::optional<ByteView> bytes = ReadPiece(source, offset, piece);
        if (!bytes)
            return false;
        if (bytes->empty())
            return true;
        copy.Write(*bytes);
        offset += bytes->size();
    }
}

bool IsSafeToLoad(CUfxFile& file)
{
    try
    {
        return !LacksSoundVersionResource(file);
    }
    catch (const CUfxFileException&)
    {
        return false;
    }
}

} // namespace

CUfxVersionResource::CUfxVersionResource(const CString& path)
{
    CUfxFile source(path);
    try
    {
        source.Open();
    }
    catch (const CUfxFileException&)
    {
        return;
    }
    // A file whose own bytes fail the check needs no copy.
    if (!IsSafeToLoad(source))
        return;

    // The system's reader opens the file anew by its name and follows the resource tree unchecked. Whoever can change
    // the file, or rename a folder on its way, could make that name lead to other bytes after the check, and a file
    // server need not keep anybody out at all. So the check and the system's reader both read a copy of our own,
    // which nobody can write while it is open here.
    const TemporaryFile copyFile;
    const CString& copyPath = copyFile.GetPath();
    CUfxFile copy(copyPath);
    if (!TryCopy(source, copy))
        return;
    copy.Open();
    if (!IsSafeToLoad(copy))
        return;

    DWORD unused = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(copyPath.c_str(), &unused);
    if (size == 0 || size > kMaxSize)
        return;

    m_buffer.resize(size + kMargin);
    if (::GetFileVersionInfoA(copyPath.c_str(), 0, size, m_buffer.data()))
        m_size = size;
}

std::optional<UfxVersion> CUfxVersionResource::FindFileVersion()
{
    const auto value = Query("\\");
    if (!value)
        return std::nullopt;

    const auto fixed = ReadRecord<VS_FIXEDFILEINFO>(*value);
    if (!fixed || value->size() != sizeof(VS_FIXEDFILEINFO))
        UfxThrowException(IDS_ERR_FILE_CORRUPT);
    return UfxVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                      LOWORD(fixed->dwFileVersionLS)};
}

std::optional<CString> CUfxVersionResource::FindString(std::string_view key, std::string_view language)
{
    const auto value = Query(Printf("\\StringFileInfo\\%s\\%s", CString(language), CString(key)));
    return value ? std::optional(CString(TerminatedText(*value))) : std::nullopt;
}

std::optional<ByteView> CUfxVersionResource::Query(const CString& subBlock)
{
    void* value = nullptr;
    UINT length = 0;
    if (!Exists() || !::VerQueryValueA(m_buffer.data(), subBlock.c_str(), &value, &length))
        return std::nullopt;
    if (length == 0)
        return ByteView();

    const auto offset = reinterpret_cast<std::uintptr_t>(value) - reinterpret_cast<std::uintptr_t>(m_buffer.data());
    const auto bytes = Slice(ByteView(m_buffer).first(m_size), offset, length);
    if (!bytes)
        UfxThrowException(IDS_ERR_FILE_CORRUPT);
    return bytes;
}
