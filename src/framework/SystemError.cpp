#include "framework/SystemError.h"

#include "framework/UniqueHandle.h"

std::optional<CString> SystemErrorText(DWORD code)
{
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;

    UniqueLocal text;
    const DWORD length = ::FormatMessageA(kFlags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                          reinterpret_cast<char*>(text.Put()), 0, nullptr);
    if (length == 0)
        return std::nullopt;
    return CString(static_cast<const char*>(text.Get()), length);
}
