#include "framework/DriverPath.h"

#include "framework/Win32.h"

namespace
{

constexpr std::string_view kSystemRoot = R"(\SystemRoot\)";

bool RunsUnderWine()
{
    return ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

bool IsRelative(const CString& path)
{
    return !path.empty() && !path.starts_with('\\') && path.find(':') == CString::npos;
}

} // namespace

CString ToStoredDriverPath(const CString& path)
{
    return RunsUnderWine() && IsRelative(path) ? CString(kSystemRoot) + path : path;
}

CString FromStoredDriverPath(const CString& storedPath)
{
    if (RunsUnderWine() && EqualsNoCase(storedPath.substr(0, kSystemRoot.size()), kSystemRoot))
        return storedPath.substr(kSystemRoot.size());
    return storedPath;
}
