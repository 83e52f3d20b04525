#pragma once

#include "network/ListBoxZkLan.h"
#include "network/ListBoxZkNetClient.h"
#include "network/ThisListBoxMovable.h"
#include "panel/SettingsPage.h"

/// The Network page: how this computer looks for boxes.
///
/// The access order and the server search list exist for the user and for the machine, and a combo box chooses which
/// are shown. The ZkNet files are always the user's and the port is always the machine's.
class CDlgClient : public CSettingsPage
{
public:
    explicit CDlgClient(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool OnCommand(const Command& command) override;
    void LoadSettings() override;
    bool SaveSettings() override;

private:
    bool OnListCommand(const Command& command);
    void OnScopeChange();
    void OnPortChange();

    void EnablePortControls(bool enable) const;
    bool IsPortEditable() const;
    std::optional<std::uint32_t> TryParsePort(std::uint32_t maximum) const;
    /// None unless the field holds a port and nothing else.
    std::optional<std::uint32_t> TryParseWholePort() const;
    bool ValidatePortEdit() const;
    /// None after the user has been told what is wrong.
    std::optional<std::uint32_t> ParsePortEdit() const;

    CThisListBoxMovable m_accessOrder;
    CListBoxZkLan m_servers;
    CListBoxZkNetClient m_applications;
    CComboBox m_scopes;
    UniqueBitmap m_upArrow;
    UniqueBitmap m_downArrow;
    std::uint32_t m_port = 0;                ///< The last one read or typed.
    std::optional<std::uint32_t> m_leftPort; ///< The one in the field when the user last left the machine's scope.
};
