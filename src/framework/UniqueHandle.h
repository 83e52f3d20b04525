#pragma once

#include "framework/Win32.h"

#include <utility>

/// Sole owner of a Windows handle, which it gives to `Close` exactly once.
///
/// Windows reports "no handle" as null or as INVALID_HANDLE_VALUE, depending on the function; both make an empty owner.
template <typename Handle, auto Close>
class UniqueHandle
{
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) noexcept : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    explicit operator bool() const noexcept { return m_handle != nullptr; }
    Handle Get() const noexcept { return m_handle; }

    /// Closes the handle and gives the place where a Windows function stores the next one.
    Handle* Put() noexcept
    {
        Reset();
        return &m_handle;
    }

    /// Hands the handle, and the duty to close it, to the caller.
    [[nodiscard]] Handle Release() noexcept { return std::exchange(m_handle, nullptr); }

    /// Takes over `handle`. Closing the old one leaves the thread's last error as it was.
    void Reset(Handle handle = nullptr) noexcept
    {
        if (Handle old = std::exchange(m_handle, handle == INVALID_HANDLE_VALUE ? nullptr : handle))
        {
            const DWORD lastError = ::GetLastError();
            Close(old);
            ::SetLastError(lastError);
        }
    }

private:
    Handle m_handle = nullptr;
};

using UniqueKernelHandle = UniqueHandle<HANDLE, ::CloseHandle>;
using UniqueFind = UniqueHandle<HANDLE, ::FindClose>;
using UniqueKey = UniqueHandle<HKEY, ::RegCloseKey>;
using UniqueModule = UniqueHandle<HMODULE, ::FreeLibrary>;
using UniqueService = UniqueHandle<SC_HANDLE, ::CloseServiceHandle>;
using UniqueLocal = UniqueHandle<HLOCAL, ::LocalFree>;
using UniqueBitmap = UniqueHandle<HBITMAP, ::DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, ::DeleteObject>;
using UniqueFont = UniqueHandle<HFONT, ::DeleteObject>;
