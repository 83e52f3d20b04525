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

    /// Whether the user has edited a scope's list that could not be read to its end. Its numbers cannot keep apart the
    /// servers that were not read, so it is written only as it is stored. That scope is then shown by `show`, the list
    /// focused and the user told which server could not be read.
    [[nodiscard]] bool ReportListCutShort(const std::function<void(SettingsScope)>& show);

    /// Writes each scope that has been shown, but one that could not be read to its end never. An error of the store is
    /// passed on, and the list stays modified.
    bool Save() override;

protected:
    bool OnBrowse() override;
    void OnPositionChanged(ListButtons buttons) override;
    dxs::StringBase EditText() override;
    void OnSelText(const dxs::StringBase& text) override;

private:
    /// A scope's list as it was read, and as the user has left it.
    struct ScopeList
    {
        StoredList stored;
        Rows rows = stored.rows;

        bool IsCutShortAndEdited() const { return stored.error && rows != stored.rows; }
    };

    void CaptureList();

    ThisSettings& m_settings;
    Writer m_write;
    SettingsScope m_scope = SettingsScope::User;
    std::map<SettingsScope, ScopeList> m_lists;
};
