#include "install/DeviceSetup.h"

#include "base/DynamicLibrary.h"
#include "ui/UfxException.h"
#include "ui/UfxFileTreeScan.h"
#include "ui/UfxPath.h"
#include "ui/UfxProfiling.h"

#include <shlwapi.h>

#include <algorithm>

namespace
{

constexpr const char* kOwnClasses[] = {"{00070000-0000-1200-8002-0000D7E2A94B}",
                                       "{00090000-0000-1200-8002-0000D7E2A94B}"};
constexpr char kSharedClass[] = "{4d36e976-e325-11ce-bfc1-08002be10318}";
constexpr char kOwnProvider[] = "%DAXO%";
constexpr std::string_view kOwnDevicePrefixes[] = {"DAXO-BOX", "DAXO-SYSTEMS"};

constexpr const char* kFixedInfFiles[] = {
    R"(INF\OTHER\DARADIV.INF)",
    R"(INF\OTHER\DAXO-SYSTEMSDARADIV.INF)",
    R"(INF\OTHER\DAXO-SYSTEMSDAXO-S~1.INF)",
    R"(INF\OTHER\DAXO-SYSTEMS AGDARADIV.INF)",
    R"(INF\DARADIV.INF)",
    R"(INF\DARADIV.PNF)",
};

bool IsOwnInfFile(const CString& path)
{
    try
    {
        CUfxProfiling inf;
        inf.UseIniFile(path);
        inf.SetLocation("Version");
        const CString classGuid = inf.GetString("ClassGUID");
        return std::ranges::any_of(kOwnClasses, [&](const char* own) { return EqualsNoCase(classGuid, own); }) ||
               (EqualsNoCase(classGuid, kSharedClass) && EqualsNoCase(inf.GetString("Provider"), kOwnProvider));
    }
    catch (const CUfxException&)
    {
        return false;
    }
}

class CZkInfFileTreeScan : public CUfxFileTreeScan
{
protected:
    void OnFile(const FoundFile&) override
    {
        if (!IsOwnInfFile(GetName()))
            return;

        ::DeleteFileA(GetName().c_str());
        ::DeleteFileA((UfxExtractPath(GetName(), UfxPathPart::AllButExtension) + ".pnf").c_str());
    }
};

} // namespace

void DeleteDeviceClassKeys(CUfxOsVersion os)
{
    dxs::DynamicLibrary shell;
    const auto deleteKey =
        shell.Load("SHLWAPI.DLL", false) ? shell.GetProc<decltype(&::SHDeleteKeyA)>("SHDeleteKeyA") : nullptr;
    if (!deleteKey)
        return;

    const CString classes =
        os.isNT ? R"(SYSTEM\CurrentControlSet\Control\Class\)" : R"(SYSTEM\CurrentControlSet\Services\Class\)";
    for (const char* own : kOwnClasses)
        deleteKey(HKEY_LOCAL_MACHINE, (classes + own).c_str());
}

void RemoveOemInfFiles(CUfxOsVersion os)
{
    const CString windowsFolder = UfxGetWindowsDir();
    for (const char* name : kFixedInfFiles)
        ::DeleteFileA(UfxAppendPath(windowsFolder, name).c_str());
    if (!os.isNT || os.version < CUfxOsVersion::kWindows2000)
        return;

    CZkInfFileTreeScan scan;
    scan.Init({UfxAppendPath(windowsFolder, "INF"), true, {{"OEM*.inf", UfxPatternFlags::Exclusive}}});
    scan.Scan();
}

bool IsOwnDevice(std::string_view description)
{
    return std::ranges::any_of(kOwnDevicePrefixes, [&](std::string_view prefix) {
        return EqualsNoCase(description.substr(0, prefix.size()), prefix);
    });
}
