#pragma once

#include "install/FileSequence.h"
#include "install/InstallComponent.h"
#include "ui/UfxServiceManager.h"

#include <span>

/// Installs, updates, removes and lists the product's components.
///
/// An error that ends a run is a CUfxException. The components before the failing one keep their new state.
class CInstallManager
{
public:
    /// Says whether a component that this Windows can use is to take part in a run.
    using Choice = std::function<bool(ComponentId)>;

    explicit CInstallManager(InstallUser user = {}, CUfxOsVersion os = {}) : m_user(std::move(user)), m_os(os) {}
    CInstallManager(const CInstallManager&) = delete;
    CInstallManager& operator=(const CInstallManager&) = delete;

    const InstallUser& GetUser() const { return m_user; }

    /// Whether the German language modules go with their components; at first they do not.
    void SetGerman(bool german) { m_german = german; }

    /// The table of the last run or listing.
    std::span<const InstallComponent> GetComponents() const { return m_components; }
    InstallComponent& GetComponent(ComponentId id);

    /// Fills the table with what is installed.
    void List();

    /// Installs or updates from a folder of packed or plain files. Follow it with DeleteTempFolder.
    void Install(const CString& sourceFolder, const Choice& choice = {});
    void Remove(const Choice& choice = {});

    /// False, after a message, if a file stays. Does nothing unless Install has created the folder.
    bool DeleteTempFolder();

    /// Runs `steps` such as Remove and Install, tells the user of the CUfxException that ends them, and then deletes
    /// the temporary folder, whichever way they end and without raising. Returns that exception's code, or 0.
    UINT RunToEnd(const std::function<void()>& steps);

    /// Tells the user if only a restart brings in the new driver, and returns whether that is so.
    bool AnnounceRestart() const;

    /// Whether the kernel driver's service is installed, be it stopped or running.
    bool QueryKernelDriverService() const;

    /// Creates the service anew with the start type and starts it or, without one, removes it.
    void SetKernelDriverService(std::optional<UfxServiceFlags> startType) const;

    // The steps of List, in their order, for a caller that must change the table between them.

    void BuildComponentTable(ComponentOrder order = ComponentOrder::Install);
    void SetInstalledFolders();
    void ApplyLanguageModules();
    void ScanInstalledFiles();

    /// Gives the applicable components their paths; ScanInstalledFiles does so too.
    void BuildFilePaths();

private:
    /// DeleteTempFolder for a way out, on which nothing may be raised.
    void LeaveTempFolder() noexcept;
    void Choose(const Choice& choice);
    void CreateTempFolder();
    void ExpandSourceFiles(const CString& sourceFolder);
    void InstallComponents();
    void RemoveComponents();
    void CheckInstalledLanguageModules() const;
    bool IsLanguageModuleToGo(const InstallComponent& component, const CString& module) const;
    std::unique_ptr<CInstallFile> MakeFile(const InstallComponent& component) const;
    static void AttachService(CUfxServiceManager& service, UfxServiceFlags startType);

    InstallUser m_user;
    CUfxOsVersion m_os;
    FileSequence m_sequence{m_user};
    bool m_german = false;
    std::vector<InstallComponent> m_components;
    CString m_tempFolder;
};
