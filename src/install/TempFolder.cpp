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

CString CreateInstallTempFolder()
{
    const CString parent = CheckFolderOrWindowsDir(QueryText(::GetTempPathA));
    CString folder = UfxAppendPath(parent, MakeTempName("drv", ".tmp"));
    if (parent.empty() || !::CreateDirectoryA(folder.c_str(), nullptr))
        UfxThrowException(ToUnderlying(InstallError::NoTempFolder));
    return folder;
}
