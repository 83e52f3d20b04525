#pragma once

#include "framework/Dialog.h"
#include "panel/ThisSubSystem.h"

/// The modeless dialog that tells how far a scan has come. Nested users share one window.
class CDlgShowScan : public CDialog
{
public:
    /// Keeps the dialog on the screen for the length of a scope, if it is wanted at all.
    class [[nodiscard]] Use
    {
    public:
        Use(CDlgShowScan& dialog, bool wanted);
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();

    private:
        CDlgShowScan* m_dialog;
    };

    CDlgShowScan();

    /// Without a subsystem, says that the servers are being looked for. Does nothing while the dialog is not in use.
    void ShowProgress(const CThisSubSystem* subSystem, CThisPort* port = nullptr,
                      std::optional<int> boxIndex = {}) const;

protected:
    /// The dialog never takes the focus, and only the end of the scan closes it.
    bool OnInitDialog() override { return false; }
    void OnOK() override {}
    void OnCancel() override {}

private:
    unsigned m_users = 0;
};
