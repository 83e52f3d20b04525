#pragma once

#include "network/ListBoxZkNetServer.h"
#include "panel/SettingsPage.h"

/// The Server ZkNet page: whether the file-based server is active, and the files that it serves.
class CDlgServer : public CSettingsPage
{
public:
    explicit CDlgServer(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    bool OnCommand(const Command& command) override;
    void LoadSettings() override;
    bool SaveSettings() override;

private:
    void UpdateControls();
    void EnableFileControls(bool enable);

    CListBoxZkNetServer m_files;
};
