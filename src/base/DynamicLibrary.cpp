#include "base/DynamicLibrary.h"

#include "base/StartUp.h"
#include "framework/Resources.h"
#include "framework/SystemPaths.h"

#include <cctype>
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

// The folders in which Windows looks for a library, in its order. The current folder is left out, and so is a PATH
// entry that depends on it: a library may well be missing, and a stranger of the same name must not run in its place.
// A rooted entry is the administrator's choice, wherever the applet was started from. Nothing is opened here: a PATH
// entry on an unreachable share would hold up every load.
std::vector<FileString> SearchFolders()
{
    const FileString fixed[] = {
        FileString(ModuleFileName(nullptr)).GetDirectory(),
        QueryText(::GetDllDirectoryA),
        SystemFolder(),
        WindowsFolder() + "\\System",
        WindowsFolder(),
    };
    std::vector<FileString> folders;
    for (const FileString& folder : fixed)
    {
        if (IsRooted(folder))
            folders.push_back(folder);
    }
    const CString path = EnvironmentVariable("PATH");
    for (std::string_view entry : Split(path, ';'))
    {
        if (FileString folder(Trim(entry, "\"")); IsRooted(folder))
            folders.push_back(std::move(folder));
    }
    return folders;
}

// The plain search would look for the library's imports in the current folder before the folders on PATH.
DWORD ImportSearchFlags(LoaderSearch loader)
{
    if (loader.hasSearchFlags)
        return LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    // The library's own folder comes first; the current folder still follows the system's.
    return LOAD_WITH_ALTERED_SEARCH_PATH;
}

UniqueModule LoadFile(const FileString& file, LoaderSearch loader)
{
    // Both take only a full path.
    return UniqueModule(::LoadLibraryExA(file.GetFullPath().c_str(), nullptr, ImportSearchFlags(loader)));
}

// SetDllDirectory would do this too, but it acts on the whole process, and the host's setting cannot be read back.
UniqueModule SearchAndLoad(const FileString& name, LoaderSearch loader)
{
    if (UniqueModule loaded; ::GetModuleHandleExA(0, name.c_str(), loaded.Put()))
        return loaded;

    for (FileString file : SearchFolders())
    {
        file.Append(name);
        if (name.find('.') == FileString::npos)
            file.SetExtension("dll");
        if (file.FileExists())
            return LoadFile(file, loader);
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

LoaderSearch LoaderSearch::Query()
{
    // The update that brought the flags to earlier systems brought this function with them.
    return {.hasSearchFlags = FindExport<decltype(::AddDllDirectory)>(::GetModuleHandleA("kernel32.dll"),
                                                                      "AddDllDirectory") != nullptr};
}

UniqueModule LoadModule(const FileString& fileName, LoaderSearch loader)
{
    const bool hasFolder = fileName.find_first_of("\\/:") != FileString::npos;
    return hasFolder ? LoadFile(fileName, loader) : SearchAndLoad(fileName, loader);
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
