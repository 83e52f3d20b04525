/*
 * Fills a WindowsVersion from GetVersionExA and the native processor architecture.
 */
#include "base/WindowsVersion.h"

namespace dxs
{
namespace
{

bool ReadVersion(OSVERSIONINFOEXA& record, DWORD size)
{
    record.dwOSVersionInfoSize = size;
    return ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)) != FALSE;
}

bool RunsOn64BitWindows()
{
    // The native call tells the real processor even to a 32-bit process under WOW64.
    SYSTEM_INFO system{};
    ::GetNativeSystemInfo(&system);
    return system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64 ||
           system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
}

} // namespace

WindowsVersion WindowsVersion::Query()
{
    OSVERSIONINFOEXA record{};
    // Systems that refuse the extended size get the short one. The fields beyond it then stay
    // zero, and productType 0 sends SystemInfo to the registry.
    if (!ReadVersion(record, sizeof(OSVERSIONINFOEXA)) && !ReadVersion(record, sizeof(OSVERSIONINFOA)))
        return {.known = false};

    return {
        .platform = record.dwPlatformId,
        .major = record.dwMajorVersion,
        .minor = record.dwMinorVersion,
        .build = LOWORD(record.dwBuildNumber),
        .servicePack = record.szCSDVersion,
        .productType = record.wProductType,
        .suiteMask = record.wSuiteMask,
        .is64Bit = RunsOn64BitWindows(),
    };
}

} // namespace dxs
