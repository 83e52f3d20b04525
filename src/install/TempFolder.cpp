#include "install/TempFolder.h"

#include "framework/SystemPaths.h"
#include "install/InstallException.h"
#include "ui/UfxPath.h"

CString MakeTempName(const CString& prefix, const CString& suffix, std::time_t now)
{
    return Printf("~%.3s%04x%s", prefix, LOWORD(now), suffix);
}

CString CheckFolderOrWindowsDir(const CString& folder)
{
    return UfxFolderExists(folder) ? folder : UfxGetWindowsDir();
}

CString CreateInstallTempFolder(std::time_t now)
{
    constexpr std::time_t kNames = 0x10000;

    const CString parent = CheckFolderOrWindowsDir(QueryText(::GetTempPathA));
    // A name that is taken, by another run within the same second for instance, gives way to the next.
    for (std::time_t number = now; !parent.empty() && number < now + kNames; ++number)
    {
        CString folder = UfxAppendPath(parent, MakeTempName("drv", ".tmp", number));
        if (::CreateDirectoryA(folder.c_str(), nullptr))
            return folder;
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    UfxThrowException(ToUnderlying(InstallError::NoTempFolder));
}
