#pragma once

#include "base/FileString.h"
#include "base/StringBase.h"
#include "framework/UniqueHandle.h"
#include "framework/Win32.h"

#include <cstdint>

namespace dxs
{

/// What the system's loader offers for finding the libraries that a loaded library imports.
struct LoaderSearch
{
    /// LoadLibraryEx takes the LOAD_LIBRARY_SEARCH_ flags: from Windows 8 on, and before where the update that
    /// brought AddDllDirectory is installed.
    bool hasSearchFlags = true;

    /// Asks the running system.
    [[nodiscard]] static LoaderSearch Query();
};

/// Loads a library as DynamicLibrary::Load does, for an owner that keeps the handle itself.
[[nodiscard]] UniqueModule LoadModule(const FileString& fileName, LoaderSearch loader = LoaderSearch::Query());

/// Owns one library that is loaded at run time.
class DynamicLibrary
{
public:
    /// Loads the library in place of one held before, optionally with its extension replaced by "dll". A name
    /// without a folder is searched for as Windows does, except in the current folder. The libraries that it imports
    /// come from its own folder and the system's, never from the current folder; a system without the loader's search
    /// flags looks there only for one that is neither beside the library nor in the system's folders. On failure the
    /// thread's last error tells why.
    [[nodiscard]] bool Load(const StringBase& fileName, bool replaceExtension);
    void Free();

    [[nodiscard]] bool IsLoaded() const;
    [[nodiscard]] HMODULE GetHandle() const;
    /// The name last given to Load, with the extension that was used.
    [[nodiscard]] const FileString& GetFileName() const { return m_fileName; }

    /// Null when the function is missing or no library is loaded: `library.GetProc<decltype(&::Beep)>("Beep")`.
    template <typename FunctionPointer = FARPROC>
    [[nodiscard]] FunctionPointer GetProc(const StringBase& name) const
    {
        return reinterpret_cast<FunctionPointer>(FindProc(name.c_str()));
    }

    template <typename FunctionPointer = FARPROC>
    [[nodiscard]] FunctionPointer GetProcByOrdinal(std::uint16_t ordinal) const
    {
        return reinterpret_cast<FunctionPointer>(FindProc(MAKEINTRESOURCEA(ordinal)));
    }

    /// Makes the start-up object and the window layer look for resources in this library first.
    void UseAsResourceModule() const;

private:
    void* FindProc(const char* nameOrOrdinal) const;

    UniqueModule m_module;
    FileString m_fileName;
};

} // namespace dxs
