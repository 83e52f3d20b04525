#pragma once

#include "ui/UfxDialog.h"
#include "ui/UfxServiceManager.h"

/// Asks when the kernel driver is to start.
class CInstDlgSysInstall : public CUfxDialog
{
public:
    CInstDlgSysInstall();

    /// The choice, once the dialog has ended with OK.
    UfxServiceFlags GetStartType() const { return m_startType; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    UfxServiceFlags m_startType = UfxServiceFlags::StartSystem;
};
