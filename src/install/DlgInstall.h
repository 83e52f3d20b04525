#pragma once

#include "install/InstallManager.h"
#include "panel/SettingsPage.h"
#include "ui/ClickListBox.h"
#include "ui/UfxLruComboBox.h"

#include <set>

class CDlgInstall;

/// The list of components, each checked if it is to be installed. An item's value is its ComponentId.
class CInstallClickListBox : public CClickListBox
{
public:
    explicit CInstallClickListBox(CDlgInstall& page) : m_page(page) {}

    ComponentId GetComponentId(int index) const { return static_cast<ComponentId>(GetItemData(index)); }

protected:
    void OnStateChanged(int index) override;

private:
    CDlgInstall& m_page;
};

using ThisLruComboBox = CUfxLruComboBox;

/// What the user has chosen on the Install page.
struct InstallPageState
{
    CString folder;
    std::set<ComponentId> checked;
};

/// The Install page. Applying it removes the components that the user has cleared, then installs or updates all that
/// are checked.
class CDlgInstall : public CSettingsPage
{
public:
    /// Offers the components of the given system.
    explicit CDlgInstall(CPropSheet& sheet, CUfxOsVersion os = {});

    void OnComponentCheckChanged(int index);

protected:
    bool OnInitDialog() override;
    bool OnCommand(const Command& command) override;
    void LoadSettings() override;
    bool SaveSettings() override;

private:
    void FillComponentList();
    InstallPageState CaptureState() const;

    /// The same folder text, to the byte, and the same components checked.
    static bool StatesEqual(const InstallPageState& a, const InstallPageState& b);
    void UpdateModified() const { SetModified(!StatesEqual(CaptureState(), m_startState)); }

    void OnComponentSelChange();
    void OnFolderChange();
    void OnBrowse();
    void OnActivate();
    void OnPlugAndPlay();

    /// The folder to install from: empty for none, and nothing at all if the user aborts.
    std::optional<CString> ConfirmSourceFolder() const;
    void RunChanges(const InstallPageState& wanted, const CString& sourceFolder);

    CInstallManager m_manager;
    ThisLruComboBox m_folder;
    CInstallClickListBox m_components;
    InstallPageState m_startState;
    bool m_serviceInstalled = false;

    /// A run dispatches messages, which must not start another.
    bool m_running = false;
};
