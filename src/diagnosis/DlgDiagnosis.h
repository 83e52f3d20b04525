#pragma once

#include "panel/SettingsPage.h"

/// The Diagnosis page: the driver's recorded events, and the system report.
///
/// The driver's recording follows the check box at once; the stored setting follows it when the sheet is applied.
class CDlgDiagnosis : public CSettingsPage
{
public:
    explicit CDlgDiagnosis(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnCommand(const Command& command) override;
    void LoadSettings() override;
    bool SaveSettings() override;

private:
    bool IsSelected() const;
    void OnActive();
    void OnNew();
    void OnUpdate();
    void OnSaveAs();
    void OnReport();

    bool m_stored = false;
};
