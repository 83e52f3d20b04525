#include "framework/SystemPaths.h"

CString ModuleFileName(HMODULE module)
{
    return QueryText([module](DWORD size, char* buffer) { return ::GetModuleFileNameA(module, buffer, size); });
}

CString WindowsFolder()
{
    return QueryText([](DWORD size, char* buffer) { return ::GetWindowsDirectoryA(buffer, size); });
}

CString SystemFolder()
{
    return QueryText([](DWORD size, char* buffer) { return ::GetSystemDirectoryA(buffer, size); });
}

CString EnvironmentVariable(const char* name)
{
    return QueryText([name](DWORD size, char* buffer) { return ::GetEnvironmentVariableA(name, buffer, size); });
}
