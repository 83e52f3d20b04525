#include "ui/UfxVersionResource.h"

#include "resources/ErrorIds.h"
#include "ui/ResourceCheck.h"
#include "ui/UfxException.h"

namespace
{

// VerQueryValue is not told the size of the block and may trust the lengths inside it. They have 16 bits each: one for
// each of the four levels, and one for a text of two-byte characters, reach no further than this.
constexpr std::size_t kMargin = 6 * 0x10000;

// A block has at most 64 KB, and the system asks for room to convert it. For a damaged one it may ask for gigabytes.
constexpr DWORD kMaxSize = 1024 * 1024;

bool IsSafeToLoad(const CString& path)
{
    try
    {
        CUfxFile file(path);
        file.Open();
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
    DWORD unused = 0;
    const DWORD size = IsSafeToLoad(path) ? ::GetFileVersionInfoSizeA(path.c_str(), &unused) : 0;
    if (size == 0 || size > kMaxSize)
        return;

    m_buffer.resize(size + kMargin);
    if (::GetFileVersionInfoA(path.c_str(), 0, size, m_buffer.data()))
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
