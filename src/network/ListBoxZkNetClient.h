#pragma once

#include "network/ClientSettings.h"
#include "ui/ListBoxExt.h"

/// The ZkNet server file of each of the user's applications.
class CListBoxZkNetClient : public CListBoxExt
{
public:
    explicit CListBoxZkNetClient(ThisSettings& settings);

    bool Load() override;

    /// A list that could not be read to its end is written only if it was edited.
    bool Save() override;

protected:
    bool OnBrowse() override;
    void OnPositionChanged(ListButtons buttons) override;
    dxs::StringBase EditText() override;
    void OnSelText(const dxs::StringBase& row) override;

private:
    /// Tells the user when the field is empty.
    bool IsFilled(UINT fieldId, UINT message) const;

    ThisSettings& m_settings;
    StoredList m_stored;
};
