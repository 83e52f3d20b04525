#pragma once

#include "base/settings/Profiling.h"
#include "framework/Controls.h"
#include "keyaccess/Setting.h"

#include <optional>

/// An unsorted combo box whose list holds the texts last entered in it, the most recent first.
///
/// The list is kept where its row says, in the base library's current store, as the values of a numbered list. Load
/// comes before the other operations, and the store must outlive the box. Errors of the store pass through.
class CUfxLruComboBox : public CComboBox
{
public:
    /// Fills the list with the stored texts of `list`, at most its maximum, and empties the edit field.
    void Load(const zks::Setting& list);

    /// Puts the edit field's text, unless it is empty, at the top of the list. It takes the place of an entry that
    /// differs only in case, or else of the oldest in a full list.
    void AddToList();

    void Save() const;

private:
    std::optional<SettingsSection> m_section;
    dxs::StringBase m_key;
    std::size_t m_maximum = 0;
    dxs::StringList m_history;
};
