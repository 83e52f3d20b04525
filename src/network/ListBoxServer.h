#pragma once

#include "network/PageControls.h"
#include "network/StoredValues.h"
#include "panel/ThisSettings.h"
#include "ui/UfxException.h"

#include <commdlg.h>

#include <variant>

/// A list whose entries are edited in the fields of its page and applied with the page's Add, Delete and Modify
/// buttons, which it enables while the user types. The page passes its commands to OnParentCommand.
///
/// A disabled list keeps its buttons disabled. The control of a two-line list needs LBS_MULTIPLESEL.
class CListBoxServer : public CListBox
{
public:
    /// Whether the command was the list's business alone.
    virtual bool OnParentCommand(const Command& command);

    /// Fills the list and shows its current entry. Raises dxs::Exception unless the whole list has been read.
    virtual void Load(ThisSettings& settings) = 0;

    /// False when the settings could not keep two entries apart, which would lose one of them: the later is then
    /// shown and the user told.
    [[nodiscard]] bool CanSave();

    /// Writes the entries unless they are as loaded, since rewriting a list would lose what it could not tell apart.
    void Save(ThisSettings& settings);

    /// Whether the user has changed anything since the last Save.
    bool IsModified() const { return m_modified; }

    void UpdateButtons();

protected:
    enum class Lines
    {
        One = 1,
        Two = 2,
    };

    /// The index of an entry, however many lines it has.
    using EntryIndex = std::optional<std::size_t>;

    /// Why the fields make no entry.
    struct FieldError
    {
        UINT fieldId;
        std::variant<UINT, CUfxException> reason; ///< The id of a message, or the scanner's error.
    };

    /// An entry whose key an earlier entry has.
    struct RepeatedKey
    {
        std::size_t index;
        UINT fieldId; ///< The field that shows the key.
        UINT message;
    };

    static constexpr DWORD kBrowseFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    explicit CListBoxServer(const ListCommandIds& buttons, Lines lines = Lines::One);

    /// The entry that the page's fields make. Raises FieldError.
    virtual ListEntry GetEntry() const = 0;

    /// Fills the page's fields; an empty entry empties them.
    virtual void ShowEntry(const ListEntry& entry) const = 0;

    /// Whether the entry may be added or, with an index, may replace that one.
    virtual bool IsUnique(const ListEntry& entry, EntryIndex replaced) const = 0;

    /// `entry` is that of the fields, and empty if they make none.
    virtual bool CanDelete(const ListEntry& /*entry*/, std::size_t /*current*/) const { return true; }

    virtual void Browse() {}

    /// The first entry that would be written over an earlier one.
    virtual std::optional<RepeatedKey> FindRepeatedKey() const { return std::nullopt; }

    virtual void Store(ThisSettings& settings) const = 0;

    /// What `scan` makes of a field's text. Its CUfxException becomes a FieldError, with `message` in its place if
    /// there is one.
    template <typename Scan>
    auto ScanField(UINT fieldId, Scan scan, std::optional<UINT> message = {}) const
    {
        try
        {
            return scan(GetParent().GetDlgItemText(fieldId));
        }
        catch (const CUfxException& error)
        {
            throw message ? FieldError{fieldId, *message} : FieldError{fieldId, error};
        }
    }

    /// A path as it was typed, blanks included. Raises FieldError.
    CString ScanPathField(UINT fieldId) const;

    bool HasOtherEntry(EntryIndex skipped, const std::function<bool(const ListEntry&)>& matches) const;

    /// The rules of the lists whose entries begin with a FirmUserCode.
    bool IsUniqueFirmUserCode(const ListEntry& entry, EntryIndex replaced) const;
    EntryIndex FindRepeatedFirmUserCode() const;

    std::vector<ListEntry> GetEntries() const;

    /// Replaces all entries, shows `current` and then the messages.
    void Fill(const std::vector<ListEntry>& entries, const std::vector<UINT>& messages, EntryIndex current = 0);

    /// Likewise for a list of one line, and raises the error that cut it short.
    void Fill(const StoredList& stored, EntryIndex current = 0);

    void SetModified() { m_modified = true; }

private:
    enum class Errors
    {
        Ignore,
        Report,
    };

    void OnAdd();
    void OnDelete();
    void OnModify();

    std::optional<ListEntry> TryGetEntry(Errors errors) const;
    std::size_t GetEntryCount() const;
    ListEntry GetEntryAt(std::size_t index) const;
    int FirstLineOf(std::size_t index) const { return static_cast<int>(index) * m_linesPerEntry; }
    void InsertEntry(std::size_t index, const ListEntry& entry);
    void DeleteEntry(std::size_t index);

    bool HasTwoLines() const { return m_linesPerEntry > 1; }
    int GetCurrentLine() const;
    EntryIndex GetCurrentIndex() const;
    void SelectLine(int line);
    void SelectEntry(EntryIndex index);
    void ShowCurrentEntry();

    ListCommandIds m_buttons;
    int m_linesPerEntry;
    bool m_modified = false;
    bool m_fillingFields = false;
};
