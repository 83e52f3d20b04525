#pragma once

#include "install/ports/DriverPorts.h"
#include "install/ports/DriverTiming.h"
#include "install/ports/PortEditor.h"
#include "panel/SettingsPage.h"

/// The Setup page: which ports the kernel driver uses, how it addresses them, and its timing.
///
/// A field's text is taken when the user leaves the field or applies the sheet. A text that is refused changes nothing.
/// A time delay that cannot be read leaves the port list empty until the next activation, and applying the sheet
/// replaces it.
class CDlgSetup : public CSettingsPage
{
public:
    explicit CDlgSetup(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnCommand(const Command& command) override;
    void LoadSettings() override;
    bool SaveSettings() override;
    bool HoldsSettings() const override { return m_ports != nullptr; }
    void OnCancel() override { m_cancelled = true; }

private:
    void ReadSettings();
    void WriteSettings();
    void NotifyDriver();
    void SnapshotPorts();
    bool IsModified() const;

    bool OnFieldCommand(const Command& command);
    void OnAddressEditChange();
    void OnTimeDelayChange();
    void OnDelayFactorChange();
    void OnPortSelChange();
    void OnTimeDelayKillFocus();
    void OnDelayFactorKillFocus();
    bool IsBeingCancelled() const;
    void TakePendingEdits();

    std::vector<PortEditor::SelectedPort> GetSelection() const;
    void UpdateControls(Refresh kind);

    CListBox m_portList;
    PortEditor m_editor;

    std::unique_ptr<DriverPorts> m_ports;                  ///< None until their values have been read whole.
    std::vector<std::unique_ptr<CZkSetupPort>> m_snapshot; ///< The ports at the last reading or writing.
    std::vector<int> m_selectedItems;                      ///< Empty until the list has been filled.

    TimeDelay m_timeDelay;
    TimeDelay m_timeDelaySnapshot;
    CString m_timeDelayText;
    bool m_timeDelayEdited = false;

    CString m_delayFactor = kDefaultDelayFactor;
    bool m_delayFactorEdited = false;
    bool m_delayFactorChanged = false;

    bool m_busy = false; ///< Notifications now come from the page's own doing, or from a message box that it shows.
    bool m_cancelled = false;
};
