#include "base/DynamicLibrary.h"

#include "base/StartUp.h"
#include "framework/Resources.h"
#include "framework/SystemPaths.h"

#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace dxs
{
namespace
{

/// "X:\", the shortest full path.
constexpr std::size_t kRootLength = 3;

bool IsSeparator(char character)
{
    return FileString::Separators().find(character) != FileString::npos;
}

/// "\\?\...", "\\.\..." or either alone: a device path, which Windows takes in other forms than a folder's.
bool IsDevicePath(std::string_view folder)
{
    return folder.size() >= kRootLength && IsSeparator(folder[0]) && IsSeparator(folder[1]) &&
           (folder[2] == '?' || folder[2] == '.') && (folder.size() == kRootLength || IsSeparator(folder[kRootLength]));
}

/// "X:\..." or "\\server\...": a folder that does not depend on the current one. "X:" and "X:tools" do.
bool IsRooted(std::string_view folder)
{
    if (folder.size() < kRootLength || IsDevicePath(folder))
        return false;
    const bool onDrive = std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':';
    return (onDrive || IsSeparator(folder[0])) && IsSeparator(folder[1 + static_cast<std::size_t>(onDrive)]);
}

/// A folder as the file system knows it, whatever name leads to it: a short name, a link or a share.
struct FolderIdentity
{
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;

    bool operator==(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> IdentityOf(const FileString& folder)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueKernelHandle handle(::CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle || !::GetFileInformationByHandle(handle.Get(), &information))
        return std::nullopt;
    return FolderIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

/// The full path without a closing separator, unless it is a root.
FileString Normalized(const FileString& folder)
{
    FileString path = folder.GetFullPath();
    while (path.size() > kRootLength && IsSeparator(path.back()))
        path.pop_back();
    return path;
}

/// The current folder, to be told apart from the others by what it is rather than by how it is written.
class CurrentFolder
{
public:
    CurrentFolder() : m_path(Normalized(FileString())), m_identity(IdentityOf(m_path)) {}

    [[nodiscard]] bool Is(const FileString& folder) const
    {
        if (m_identity)
            if (const std::optional<FolderIdentity> identity = IdentityOf(folder))
                return identity == m_identity;
        return EqualsNoCase(Normalized(folder), m_path);
    }

private:
    FileString m_path;
    std::optional<FolderIdentity> m_identity;
};

/// A folder to search, and whether PATH gave it, which may name the current folder in ways that only the file system
/// can tell.
struct SearchFolder
{
    FileString path;
    bool isPathEntry = false;
};

// The folders in which Windows looks for a library, in its order. The current folder is left out, also where PATH
// refers to it: a library may well be missing, and a stranger of the same name must not run in its place. Nothing is
// opened here: a PATH entry on an unreachable share would hold up every load.
std::vector<SearchFolder> SearchFolders()
{
    const FileString fixed[] = {
        FileString(ModuleFileName(nullptr)).GetDirectory(),
        QueryText(::GetDllDirectoryA),
        SystemFolder(),
        WindowsFolder() + "\\System",
        WindowsFolder(),
    };
    std::vector<SearchFolder> folders;
    for (const FileString& folder : fixed)
    {
        if (IsRooted(folder))
            folders.push_back({folder});
    }
    const CString path = EnvironmentVariable("PATH");
    for (std::string_view entry : Split(path, ';'))
    {
        if (FileString folder(Trim(entry, "\"")); IsRooted(folder))
            folders.push_back({std::move(folder), true});
    }
    return folders;
}

// SetDllDirectory would do this too, but it acts on the whole process, and the host's setting cannot be read back.
UniqueModule SearchAndLoad(const FileString& name)
{
    if (UniqueModule loaded; ::GetModuleHandleExA(0, name.c_str(), loaded.Put()))
        return loaded;

    std::optional<CurrentFolder> current;
    for (const auto& [folder, isPathEntry] : SearchFolders())
    {
        FileString file = folder;
        file.Append(name);
        if (name.find('.') == FileString::npos)
            file.SetExtension("dll");
        if (!file.FileExists())
            continue;
        if (isPathEntry && (current ? *current : current.emplace()).Is(folder))
            continue;
        return UniqueModule(::LoadLibraryA(file.c_str()));
    }
    ::SetLastError(ERROR_MOD_NOT_FOUND);
    return {};
}

} // namespace

bool DynamicLibrary::Load(const StringBase& fileName, bool replaceExtension)
{
    // First, because unloading may change the last error.
    Free();

    m_fileName = fileName;
    if (replaceExtension)
        m_fileName.SetExtension("dll");

    m_module = LoadModule(m_fileName);
    return IsLoaded();
}

UniqueModule LoadModule(const FileString& fileName)
{
    const bool hasFolder = fileName.find_first_of("\\/:") != FileString::npos;
    return hasFolder ? UniqueModule(::LoadLibraryA(fileName.c_str())) : SearchAndLoad(fileName);
}

void DynamicLibrary::Free()
{
    m_module.Reset();
}

bool DynamicLibrary::IsLoaded() const
{
    return static_cast<bool>(m_module);
}

HMODULE DynamicLibrary::GetHandle() const
{
    return m_module.Get();
}

void DynamicLibrary::UseAsResourceModule() const
{
    if (StartUp* startUp = StartUp::Instance())
        startUp->SetResourceHandle(GetHandle());
    AfxSetResourceHandle(GetHandle());
}

void* DynamicLibrary::FindProc(const char* nameOrOrdinal) const
{
    // Without a module Windows would search the host's executable.
    return IsLoaded() ? reinterpret_cast<void*>(::GetProcAddress(GetHandle(), nameOrOrdinal)) : nullptr;
}

} // namespace dxs
