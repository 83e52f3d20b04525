#include "diagnosis/SystemReport.h"

#include "install/InstallManager.h"
#include "keyaccess/Setting.h"
#include "ui/UfxPath.h"

namespace
{

constexpr char kNoVersion[] = "NOT FOUND";
constexpr char kJniLibrary[] = "daxoKJni.dll";
constexpr const char* kDeveloperTools[] = {"Zentrix.exe",   "DaxoAE32.dll", "ZkAutoEnc.dll", "ZkBoxSim.dll",
                                           "ZkContext.dll", "zkcrypt.exe",  "zkfirm.dll",    "zklist32.exe"};

CString VersionText(const CString& prefix, CUfxFileVersion version)
{
    try
    {
        return prefix + version.Format();
    }
    catch (const CUfxException&)
    {
        return kNoVersion;
    }
}

void ReportVersion(ReportFile& report, const CString& folder, const CString& name)
{
    report.ReportWriteString(name,
                             VersionText("Version ", CUfxFileVersion(UfxAppendPath(folder, name), kVersionMarker)));
}

void ReportComponents(ReportFile& report)
{
    // Also the applet and the language modules, which the installer leaves alone.
    CInstallManager manager;
    manager.SetGerman(true);
    manager.BuildComponentTable();
    manager.SetInstalledFolders();
    manager.GetComponent(ComponentId::Applet).applicable = true;
    manager.ApplyLanguageModules();
    manager.ScanInstalledFiles();

    for (const InstallComponent& component : manager.GetComponents())
    {
        if (component.exists)
            ReportVersion(report, component.installedFolder, component.name);
        else
            report.ReportWriteString(component.name, "not installed");
    }
}

} // namespace

void ReportInstallation(ReportFile& report, ThisSettings& settings)
{
    std::optional<CString> folder;
    const zks::Setting& installFolder = zks::setting::kInstallFolder;
    if (settings.Select(installFolder)->HasValue(installFolder.name))
        folder = settings.ReadInstallFolder();

    report.SetSection("DAXO-KEY Installation");
    report.ReportWriteString(zks::setting::kInstallFolder.name, folder.value_or(kNotFound));
    ReportComponents(report);
    report.ReportWriteString(kJniLibrary, VersionText({}, CUfxFileVersion(UfxAppendPath(UfxGetSystemDir(), kJniLibrary),
                                                                          {}, UfxDateAsVersion::Allowed)));
    if (!folder)
        return;

    ReportVersion(report, UfxAppendPath(*folder, "Server"), "ZkSvw32.exe");
    ReportVersion(report, UfxAppendPath(*folder, "bin"), "ZkSvMon.exe");

    report.SetSection("DAXO-KEY RozOza");
    for (const char* tool : kDeveloperTools)
        ReportVersion(report, UfxAppendPath(*folder, "RozOza\\bin"), tool);
}
