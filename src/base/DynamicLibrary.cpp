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

/// "X:\..." or "\\server\...": a folder that does not depend on the current one. "X:" and "X:tools" do.
bool IsRooted(std::string_view folder)
{
    if (folder.size() < kRootLength)
        return false;
    const bool onDrive = std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':';
    return (onDrive || IsSeparator(folder[0])) && IsSeparator(folder[1 + static_cast<std::size_t>(onDrive)]);
}

/// The full path without a closing separator, unless it is a root.
FileString Normalized(const FileString& folder)
{
    FileString path = folder.GetFullPath();
    while (path.size() > kRootLength && IsSeparator(path.back()))
        path.pop_back();
    return path;
}

// The folders in which Windows looks for a library, in its order. The current folder is left out, also where PATH
// refers to it: a library may well be missing, and a stranger of the same name must not run in its place.
std::vector<FileString> SearchFolders()
{
    std::vector<FileString> folders{
        FileString(ModuleFileName(nullptr)).GetDirectory(),
        QueryText(::GetDllDirectoryA),
        SystemFolder(),
        WindowsFolder() + "\\System",
        WindowsFolder(),
    };
    std::erase_if(folders, [](const FileString& folder) { return !IsRooted(folder); });

    const FileString current = Normalized(FileString());
    const CString path = EnvironmentVariable("PATH");
    for (std::string_view entry : Split(path, ';'))
    {
        const FileString folder(Trim(entry, "\""));
        if (IsRooted(folder) && !EqualsNoCase(Normalized(folder), current))
            folders.push_back(folder);
    }
    return folders;
}

// SetDllDirectory would do this too, but it acts on the whole process, and the host's setting cannot be read back.
UniqueModule SearchAndLoad(const FileString& name)
{
    if (UniqueModule loaded; ::GetModuleHandleExA(0, name.c_str(), loaded.Put()))
        return loaded;

    for (FileString file : SearchFolders())
    {
        file.Append(name);
        if (name.find('.') == FileString::npos)
            file.SetExtension("dll");
        if (file.FileExists())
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

    const bool hasFolder = m_fileName.find_first_of("\\/:") != FileString::npos;
    m_module = hasFolder ? UniqueModule(::LoadLibraryA(m_fileName.c_str())) : SearchAndLoad(m_fileName);
    return IsLoaded();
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
