#pragma once

#include "network/ListBoxServerZkBlmFiles.h"
#include "network/ListBoxServerZkCluster.h"
#include "panel/SettingsPage.h"

/// The Server page: the clusters, the licence-management files and the options of this computer's ZkLAN server.
///
/// A user who may not write the options may change nothing here.
class CDlgServerZkLan : public CSettingsPage
{
public:
    explicit CDlgServerZkLan(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    bool OnCommand(const Command& command) override;
    void OnContextMenu(WindowRef window, POINT point) override;
    void LoadSettings() override;
    bool SaveSettings() override;

private:
    bool OnListCommand(const Command& command);
    void OnOptionChanged() const;

    void EnableWritableControls() const;
    void UpdateServerOptions() const;
    void UpdateTestButton() const;
    void TestBlmFile() const;
    /// None after the user has been told what is wrong.
    std::optional<std::uint32_t> ParseTimeOut() const;

    CListBoxServerZkBlmFiles m_blmFiles;
    CListBoxServerZkCluster m_clusters;
    bool m_isWritable = false;
};
