#pragma once

#include "base/settings/Profiling.h"
#include "framework/Controls.h"

/// An unsorted combo box whose list holds the texts last entered in it, the most recent first.
///
/// The list is kept per user in the current settings store, as the values key1, key2 and so on. Load comes before the
/// other operations. Errors of the store pass through.
class CUfxLruComboBox : public CComboBox
{
public:
    /// Fills the list with at most `maximum` stored texts, and empties the edit field.
    void Load(const dxs::StringBase& section, const dxs::StringBase& key, std::size_t maximum);

    /// Puts the edit field's text, unless it is empty, at the top of the list. It takes the place of an entry that
    /// differs only in case, or else of the oldest in a full list.
    void AddToList();

    void Save() const;

private:
    dxs::StringBase m_section;
    dxs::StringBase m_key;
    std::size_t m_maximum = 0;
    dxs::StringList m_history;
};
