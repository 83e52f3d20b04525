#pragma once

#include "framework/PropertyPage.h"
#include "network/ClientSettings.h"
#include "ui/ListBoxMovable.h"

#include <map>

/// The access paths in the order in which the driver tries them, checked where it uses them. Shows one scope at a time
/// and keeps the changes to the other.
class CThisListBoxMovable : public CListBoxMovable
{
public:
    /// `page` is told of every change.
    CThisListBoxMovable(CPropertyPage& page, ThisSettings& settings) : m_page(page), m_settings(settings) {}

    /// Whether the command came from one of the two move buttons.
    bool HandleCommand(const Command& command);

    /// Disables the list and its buttons if the user may not write that scope.
    void ShowScope(SettingsScope scope);

    /// Shows the present scope.
    bool Load() override;

    /// Writes each scope that has been shown.
    bool Save() override;

protected:
    void OnStateChanged(int) override { m_page.SetModified(); }
    void OnPositionChanged(ListButtons buttons) override;

private:
    void CaptureOrder();

    CPropertyPage& m_page;
    ThisSettings& m_settings;
    SettingsScope m_scope = SettingsScope::User;
    std::map<SettingsScope, CString> m_orders;
};
