#include "install/InstallManager.h"

#include "base/StringBase.h"
#include "framework/ScopeExit.h"
#include "install/DriverFiles.h"
#include "install/RestartOperations.h"
#include "install/TempFolder.h"
#include "resources/ErrorIds.h"
#include "ui/UfxLanguageModule.h"
#include "ui/UfxPath.h"

#include <algorithm>
#include <ranges>

namespace
{

/// This installer's name in the usage lists of shared files.
constexpr char kUsageUser[] = "{00060000-0000-1004-8002-0000D7E2A94B}";
constexpr char kGerman[] = "DE";

CString DriversFolder()
{
    return UfxAppendPath(UfxGetSystemDir(), "DRIVERS");
}

void Scan(InstallComponent& component, CUfxOsVersion os)
{
    component.exists = UfxFileExists(component.installedPath);
    if (!component.exists)
        return;

    try
    {
        component.deletedAtRestart = IsDeletedAtReboot(component.installedPath, os);
    }
    catch (const CUfxException&)
    {
        // A queue that cannot be read holds nothing that the listing could show.
    }

    try
    {
        component.installedVersion = CUfxFileVersion(component.installedPath, kVersionMarker).Read();
        component.size = FileSizeOf(component.installedPath);
    }
    catch (const CUfxException&)
    {
        component.corrupt = true;
    }
}

} // namespace

InstallComponent& CInstallManager::GetComponent(ComponentId id)
{
    if (m_components.empty())
        BuildComponentTable();
    return *std::ranges::find(m_components, id, &InstallComponent::id);
}

void CInstallManager::List()
{
    BuildComponentTable();
    SetInstalledFolders();
    ApplyLanguageModules();
    ScanInstalledFiles();
}

void CInstallManager::Install(const CString& sourceFolder, const Choice& choice)
{
    BuildComponentTable();
    SetInstalledFolders();
    Choose(choice);
    ApplyLanguageModules();
    CreateTempFolder();
    BuildFilePaths();
    // Messages name the sources by their full paths.
    ExpandSourceFiles(UfxMakeFullPath(sourceFolder.empty() ? "." : sourceFolder));
    InstallComponents();
    CheckInstalledLanguageModules();
}

void CInstallManager::Remove(const Choice& choice)
{
    BuildComponentTable(ComponentOrder::Removal);
    SetInstalledFolders();
    ApplyLanguageModules();
    Choose(choice);
    BuildFilePaths();
    RemoveComponents();
}

bool CInstallManager::DeleteTempFolder()
{
    const CString folder = std::exchange(m_tempFolder, {});
    if (folder.empty())
        return true;

    for (const InstallComponent& component : m_components)
    {
        if (UfxFileExists(component.temporaryPath) && !::DeleteFileA(component.temporaryPath.c_str()))
        {
            m_user.Tell(dxs::StringOld::FromId(IDS_TEMP_FILE_STAYS, component.temporaryPath), MB_ICONSTOP | MB_TOPMOST);
            return false;
        }
    }
    ::RemoveDirectoryA(folder.c_str());
    return true;
}

UINT CInstallManager::RunToEnd(const std::function<void()>& steps)
{
    // Whatever else ends the run, the copies of the new files go too.
    const ScopeExit leaveTempFolder([this] { LeaveTempFolder(); });
    try
    {
        steps();
        return 0;
    }
    catch (const CUfxException& error)
    {
        m_user.TellAborted(error);
        return error.GetCode();
    }
}

void CInstallManager::LeaveTempFolder() noexcept
{
    try
    {
        DeleteTempFolder();
    }
    catch (...)
    {
        // Not even the message could be shown; the run's own outcome matters more.
        ::OutputDebugStringA("The installer's temporary folder stays.\n");
    }
}

bool CInstallManager::AnnounceRestart() const
{
    if (IsLoadedVxdCurrent())
        return false;

    m_user.Tell(dxs::StringBase::FromId(IDS_RESTART_FOR_DRIVER), MB_OK);
    return true;
}

bool CInstallManager::QueryKernelDriverService() const
{
    try
    {
        CUfxServiceManager service;
        AttachService(service, UfxServiceFlags::StartAutomatic);
        const UfxServiceState state = service.GetState();
        return state == UfxServiceState::Stopped || state == UfxServiceState::Running;
    }
    catch (const CUfxException&)
    {
        return false;
    }
}

void CInstallManager::SetKernelDriverService(std::optional<UfxServiceFlags> startType) const
{
    CUfxServiceManager service;
    AttachService(service, startType.value_or(UfxServiceFlags::StartOnDemand));
    service.SetState(startType ? UfxServiceState::Running : UfxServiceState::NotInstalled, startType.has_value());
}

void CInstallManager::BuildComponentTable(ComponentOrder order)
{
    m_components = MakeComponentTable(order);
}

void CInstallManager::SetInstalledFolders()
{
    const auto place = [this](ComponentId id, const CString& folder, bool applicable) {
        InstallComponent& component = GetComponent(id);
        component.installedFolder = folder;
        component.applicable = applicable;
    };

    const CString systemFolder = UfxGetSystemDir();
    // The applet cannot replace itself.
    place(ComponentId::Applet, systemFolder, false);
    place(ComponentId::ApiLibrary, systemFolder, m_os.isNT);
    place(ComponentId::Extension, systemFolder, m_os.isNT);
    place(ComponentId::KernelDriver, DriversFolder(), m_os.isNT);
    place(ComponentId::PnpDriver, DriversFolder(), m_os.isNT && m_os.version >= CUfxOsVersion::kWindows2000);
}

void CInstallManager::ApplyLanguageModules()
{
    for (InstallComponent& component : m_components)
    {
        if (!component.translates)
            continue;
        const InstallComponent& translated = GetComponent(*component.translates);
        component.applicable = m_german && translated.applicable;
        component.installedFolder = translated.installedFolder;
    }
}

void CInstallManager::BuildFilePaths()
{
    for (InstallComponent& component : m_components | std::views::filter(&InstallComponent::applicable))
    {
        component.installedPath = UfxAppendPath(component.installedFolder, component.name);
        if (!m_tempFolder.empty())
            component.temporaryPath = UfxAppendPath(m_tempFolder, component.name);
    }
}

void CInstallManager::ScanInstalledFiles()
{
    BuildFilePaths();
    for (InstallComponent& component : m_components | std::views::filter(&InstallComponent::applicable))
        Scan(component, m_os);
}

void CInstallManager::Choose(const Choice& choice)
{
    for (InstallComponent& component : m_components)
        component.applicable = component.applicable && (!choice || choice(component.id));
}

void CInstallManager::CreateTempFolder()
{
    m_tempFolder.clear();
    m_tempFolder = CreateInstallTempFolder();
}

void CInstallManager::ExpandSourceFiles(const CString& sourceFolder)
{
    for (InstallComponent& component : m_components)
    {
        const auto expand = [&] {
            const CString packed = UfxAppendPath(sourceFolder, component.packedName);
            CInstallFile::ExpandCopy(UfxFileExists(packed) ? packed : UfxAppendPath(sourceFolder, component.name),
                                     component.temporaryPath);
        };
        if (component.applicable && m_user.Run(expand).error != InstallError::None)
        {
            ::DeleteFileA(component.temporaryPath.c_str());
            component.applicable = false;
        }
    }
}

void CInstallManager::InstallComponents()
{
    for (const InstallComponent& component : m_components | std::views::filter(&InstallComponent::applicable))
        m_sequence.InstallComponent(component.GetOptions(), *MakeFile(component));
}

void CInstallManager::RemoveComponents()
{
    for (const InstallComponent& component :
         m_components | std::views::reverse | std::views::filter(&InstallComponent::applicable))
        m_sequence.RemoveComponent(component.GetOptions(), *MakeFile(component));
}

void CInstallManager::CheckInstalledLanguageModules() const
{
    for (const InstallComponent& component : m_components)
    {
        if (!component.mayHaveLanguageModule || !UfxFileExists(component.installedPath))
            continue;
        const CString module = MakeLanguageModuleName(component.installedPath, kGerman);
        if (IsLanguageModuleToGo(component, module))
            ::DeleteFileA(module.c_str());
    }
}

bool CInstallManager::IsLanguageModuleToGo(const InstallComponent& component, const CString& module) const
{
    try
    {
        UfxVerifyLanguageModule(component.installedPath, kGerman, component.name);
        return false;
    }
    catch (const CUfxException& error)
    {
        const CInstallException question(InstallError::OldLanguageModule, module, component.installedPath);
        return error.GetCode() != IDS_ERR_LANGUAGE_MODULE_VERSION || m_user.ReportInstallError(question) == IDYES;
    }
}

std::unique_ptr<CInstallFile> CInstallManager::MakeFile(const InstallComponent& component) const
{
    auto file = component.MakeFile(m_tempFolder, m_os);
    file->SetUser(kUsageUser);
    return file;
}

void CInstallManager::AttachService(CUfxServiceManager& service, UfxServiceFlags startType)
{
    constexpr std::chrono::seconds kTimeout{3};
    AttachKernelDriver(service, UfxAppendPath(DriversFolder(), kKernelDriverName), startType, kTimeout);
}
