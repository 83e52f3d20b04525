#pragma once

#include "network/ClientSettings.h"
#include "ui/ListBoxExt.h"

#include <functional>
#include <map>

/// The ZkLAN servers that a client searches. Shows one scope at a time and keeps the changes to the other.
class CListBoxZkLan : public CListBoxExt
{
public:
    /// How a scope's list is written.
    using Writer = std::function<void(ThisSettings&, SettingsScope, const Rows&)>;

    explicit CListBoxZkLan(ThisSettings& settings, Writer write = SaveSearchList);

    /// Disables the list, its field and its buttons if the user may not write that scope.
    void ShowScope(SettingsScope scope);

    /// Shows the present scope.
    bool Load() override;

    /// Writes each scope that has been shown, but one that could not be read to its end only if it was edited. An error
    /// of the store is passed on, and the list stays modified.
    bool Save() override;

protected:
    bool OnBrowse() override;
    void OnPositionChanged(ListButtons buttons) override;
    dxs::StringBase EditText() override;
    void OnSelText(const dxs::StringBase& text) override;

private:
    void CaptureList();

    ThisSettings& m_settings;
    Writer m_write;
    SettingsScope m_scope = SettingsScope::User;
    std::map<SettingsScope, StoredList> m_lists;
};
