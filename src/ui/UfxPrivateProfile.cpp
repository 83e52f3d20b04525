#include "ui/UfxPrivateProfile.h"

#include "ui/UfxException.h"
#include "ui/UfxFile.h"
#include "ui/UfxPath.h"

namespace
{

constexpr std::uint64_t kMaxFileSize = 65534;
constexpr std::size_t kMaxNameLength = 255;

struct SectionCache
{
    CString file;
    CString names; ///< Each ends with a zero byte.
};

SectionCache g_cache;

/// Like the system's functions, takes a file that cannot be read for an empty one.
Bytes ReadIniFile(const CString& path)
{
    try
    {
        CUfxFile file(path);
        file.Open();
        const std::uint64_t size = file.GetSize();
        Bytes contents(size > kMaxFileSize ? 0 : size);
        file.Read(contents);
        return contents;
    }
    catch (const CUfxFileException&)
    {
        return {};
    }
}

CString ListSections(std::string_view contents)
{
    CString names;
    for (std::string_view line : Split(contents, '\n'))
    {
        line = Trim(line, " \t\r");
        if (!line.starts_with('['))
            continue;
        const std::string_view name = Trim(line.substr(1, line.find(']') - 1));
        if (!name.empty())
            names.append(name.substr(0, kMaxNameLength)).push_back('\0');
    }
    return names;
}

} // namespace

CString UfxLocateIniFile(const CString& file)
{
    return UfxGetPathPart(file, UfxPathPart::Location).empty() ? UfxAppendPath(UfxGetWindowsDir(), file) : file;
}

DWORD UfxGetPrivateProfileString(const char* section, const char* key, const char* defaultValue, std::span<char> buffer,
                                 const char* file, CUfxOsVersion os)
{
    if (section || os.isNT || os.version >= CUfxOsVersion::kWindows4)
    {
        return ::GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), static_cast<DWORD>(buffer.size()),
                                          file);
    }

    if (const CString path = UfxLocateIniFile(file); !EqualsNoCase(path, g_cache.file))
        g_cache = {path, ListSections(AsText(ReadIniFile(path)))};
    if (buffer.empty())
        return 0;

    const std::size_t length = g_cache.names.copy(buffer.data(), buffer.size() - 1);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

void UfxFreeIniCache()
{
    g_cache = {};
}
