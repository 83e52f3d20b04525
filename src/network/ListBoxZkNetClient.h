#pragma once

#include "network/ClientSettings.h"
#include "ui/ListBoxExt.h"

/// The ZkNet server file of each of the user's applications. The list holds them as values; its lines only show them.
class CListBoxZkNetClient : public CListBoxExt
{
public:
    explicit CListBoxZkNetClient(ThisSettings& settings);

    bool Load() override;

    /// Writes the list only if it was edited, and keeps the values that could not be read.
    bool Save() override;

    /// Raises what Save would raise before it writes anything, against the values stored now.
    void CheckSave() const;

protected:
    void OnAdd() override;
    bool OnDelete() override;
    void OnModify() override;
    bool OnBrowse() override;
    void OnPositionChanged(ListButtons buttons) override;

    /// Shows the entry at the selection; the text is only what its line shows.
    void OnSelText(const dxs::StringBase& text) override;

private:
    /// None after the user has been told which field is empty.
    std::optional<NamedText> ReadFields() const;

    /// Whether no row but the replaced one has the file's application, which the settings would keep only once, and no
    /// stored value that could not be read has it either. Tells the user when one has.
    bool IsNameFree(const NamedText& file, std::optional<std::size_t> replaced) const;

    /// Tells the user when the field is empty.
    bool IsFilled(UINT fieldId, UINT message) const;

    std::optional<std::size_t> GetCurrentIndex() const;
    void SelectEdited(int index);

    ThisSettings& m_settings;
    StoredEntries<NamedText> m_stored;
    Rows m_unreadNames; ///< Of the values that could not be read, which a row must not be written over.
    std::vector<NamedText> m_files;
};
