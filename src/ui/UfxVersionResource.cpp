#include "ui/UfxVersionResource.h"

#include "framework/SystemPaths.h"
#include "resources/ErrorIds.h"
#include "ui/ResourceCheck.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <memory>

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

/// A copy of an open file in the folder for temporary files, open here for reading, so that nobody can write it, and
/// deleted again with this object.
class PrivateCopy
{
public:
    /// Copies at most kMaxCopySize bytes. Raises CUfxFileException when the folder takes no copy, or when `source`
    /// cannot be read.
    explicit PrivateCopy(CUfxFile& source) : m_file(m_temporary.GetPath())
    {
        Bytes piece(kCopyPieceSize);
        m_file.Create({}, GENERIC_WRITE, CREATE_ALWAYS);
        source.Seek(0);
        for (std::uint64_t size = 0;;)
        {
            const ByteView bytes = ByteView(piece).first(source.ReadSome(piece));
            if (bytes.empty())
                break;
            // A writer that ignores the sharing, on a file server say, may keep the file growing.
            size += bytes.size();
            if (size > CUfxVersionResource::kMaxCopySize)
            {
                m_isWhole = false;
                break;
            }
            m_file.Write(bytes);
        }
        m_file.Open();
    }

    CUfxFile& GetFile() { return m_file; }
    /// False where the source grew past kMaxCopySize while it was copied.
    bool IsWhole() const { return m_isWhole; }

private:
    TemporaryFile m_temporary; ///< Deletes the file after m_file has closed it.
    CUfxFile m_file;
    bool m_isWhole = true;
};

/// The private copy of the open `source`; none where PrivateCopy raises.
std::unique_ptr<PrivateCopy> TryCopy(CUfxFile& source)
{
    try
    {
        return std::make_unique<PrivateCopy>(source);
    }
    catch (const CUfxFileException&)
    {
        return nullptr;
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
    // Shared for reading only, so that nobody can write, rename or delete the file until the system has read it.
    CUfxFile source(UfxMakeFullPath(path));
    try
    {
        source.Open();
    }
    catch (const CUfxFileException&)
    {
        return;
    }

    // The system's reader opens the file anew by its name and follows the resource tree unchecked, so the bytes that
    // are checked must be the ones that it reads. A folder on the way may still be renamed, and a file server need
    // not keep anybody out at all, so the system reads a copy of our own. Whoever writes a file decides its size, so a
    // file too large to copy has no version rather than being read where it lies. Only where the folder for temporary
    // files takes no copy, which only its owner can bring about, the source that is held open has to do; the system
    // reads it by its full name, which a search path cannot lead elsewhere.
    if (source.GetSize() > kMaxCopySize)
        return;
    const std::unique_ptr<PrivateCopy> copy = TryCopy(source);
    if (copy && !copy->IsWhole())
        return;
    CUfxFile& checked = copy ? copy->GetFile() : source;
    if (!IsSafeToLoad(checked))
        return;

    const CString& checkedPath = checked.GetName();
    DWORD unused = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(checkedPath.c_str(), &unused);
    if (size == 0 || size > kMaxSize)
        return;

    m_buffer.resize(size + kMargin);
    if (::GetFileVersionInfoA(checkedPath.c_str(), 0, size, m_buffer.data()))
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
