#pragma once

#include "network/ListBoxServerAccess.h"
#include "panel/SettingsPage.h"

/// The Server Access page: what each client computer may do on this computer's key server.
class CDlgServerAccess : public CSettingsPage
{
public:
    explicit CDlgServerAccess(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    bool OnCommand(const Command& command) override;
    void LoadSettings() override;
    bool SaveSettings() override;

private:
    CListBoxServerAccess m_clients;
};
