#pragma once

#include "network/PageControls.h"
#include "network/StoredValues.h"
#include "panel/ThisSettings.h"
#include "ui/UfxException.h"

#include <commdlg.h>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

/// The part of a CListBoxServer that knows its entries only by their index: the lines that show them, the selection
/// and the buttons.
class CListBoxServerBase : public CListBox
{
public:
    /// Whether the command was the list's business alone.
    virtual bool OnParentCommand(const Command& command);

    /// Fills the list and shows its current entry. Raises dxs::Exception unless the whole list has been read.
    virtual void Load(ThisSettings& settings) = 0;

    /// Whether the user has edited the list and has left two entries in it that the settings could not keep apart, or
    /// one that they would take for a stored one that could not be read, so that saving would lose one of them. The
    /// later is then shown and the user told, after `reveal` has enabled a list that is disabled but writable, with
    /// its fields: the user cannot have edited a list that they may not write.
    [[nodiscard]] bool ReportRepeatedKey(const std::function<void()>& reveal = {});

    /// Writes the entries only when they have changed since they were loaded or last saved, by the user or by a
    /// correction made while loading, and never two that the settings could not keep apart, nor one over a stored one
    /// that could not be read: rewriting a list would lose what it could not tell apart.
    void Save(ThisSettings& settings);

    /// Raises what Save would raise before it writes anything, against the settings as they are stored now, so that a
    /// page that checks each of its lists first writes none of them when one is refused.
    void CheckSave(ThisSettings& settings) const;

    /// Whether anything has changed since loading or the last Save.
    bool IsModified() const { return m_edited || m_corrected; }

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

    /// An entry whose key an earlier entry has, or a stored one that could not be read.
    struct RepeatedKey
    {
        std::size_t index;
        UINT fieldId; ///< The field that shows the key.
        UINT message;
    };

    enum class Errors
    {
        Ignore,
        Report,
    };

    static constexpr DWORD kBrowseFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    CListBoxServerBase(const ListCommandIds& buttons, Lines lines);

    virtual void Browse() {}

    /// The first entry that would be written over an earlier one, or over a stored one that could not be read.
    virtual std::optional<RepeatedKey> FindRepeatedKey() const { return std::nullopt; }

    virtual void Store(ThisSettings& settings) = 0;

    /// Raises what Store would raise before it writes anything.
    virtual void CheckStore(ThisSettings& /*settings*/) const {}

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

    /// Tells the user why the fields make no entry, and gives that field the focus.
    void ReportFieldError(const FieldError& error) const;

    void SetEdited() { m_edited = true; }

    /// For a correction made while loading, which is the list's to write at the next save but not the user's to mend.
    void SetCorrected() { m_corrected = true; }

    /// What the list holds. The lines only show it.
    virtual std::size_t GetEntryCount() const = 0;

    /// The buttons of an edit, for the entry that is current.
    virtual ListButtons GetEdits(EntryIndex current) const = 0;

    /// Fills the page's fields with that entry, or empties them without one.
    virtual void ShowEntryAt(EntryIndex index) const = 0;

    virtual void OnAdd() = 0;
    virtual void OnDelete() = 0;
    virtual void OnModify() = 0;

    /// Show an entry, which the list already holds, at its index.
    void InsertLines(std::size_t index, const ListEntry& lines);
    void DeleteLines(std::size_t index);

    EntryIndex GetCurrentIndex() const;
    void SelectEntry(EntryIndex index);

private:
    // The stored entries stay as they are otherwise, which loses none of them.
    bool IsToBeStored() const { return IsModified() && !FindRepeatedKey(); }

    int FirstLineOf(std::size_t index) const { return static_cast<int>(index) * m_linesPerEntry; }
    bool HasTwoLines() const { return m_linesPerEntry > 1; }
    int GetCurrentLine() const;
    void SelectLine(int line);
    void ShowCurrentEntry();

    ListCommandIds m_buttons;
    int m_linesPerEntry;
    bool m_edited = false;
    bool m_corrected = false;
    bool m_fillingFields = false;
};

/// A list whose entries are edited in the fields of its page and applied with the page's Add, Delete and Modify
/// buttons, which it enables while the user types. The page passes its commands to OnParentCommand.
///
/// The list holds its entries as values and formats them only to show them, so nothing that a line shows is read back.
/// A disabled list keeps its buttons disabled. The control of a two-line list needs LBS_MULTIPLESEL.
template <typename Entry>
class CListBoxServer : public CListBoxServerBase
{
protected:
    explicit CListBoxServer(const ListCommandIds& buttons, Lines lines = Lines::One)
        : CListBoxServerBase(buttons, lines)
    {
    }

    /// The entry that the page's fields make. Raises FieldError.
    virtual Entry GetEntry() const = 0;

    /// Fills the page's fields; without an entry it empties them.
    virtual void ShowEntry(const Entry* entry) const = 0;

    /// The lines that show the entry: one, or two in a two-line list.
    virtual ListEntry FormatEntry(const Entry& entry) const = 0;

    /// Whether the entry may be added or, with an index, may replace that one.
    virtual bool IsUnique(const Entry& entry, EntryIndex replaced) const = 0;

    /// `entry` is that of the fields, and a default one if they make none.
    virtual bool CanDelete(const Entry& /*entry*/, std::size_t /*current*/) const { return true; }

    const std::vector<Entry>& GetEntries() const { return m_entries; }

    bool HasOtherEntry(EntryIndex skipped, const std::function<bool(const Entry&)>& matches) const
    {
        for (std::size_t index = 0; index < m_entries.size(); ++index)
        {
            if (index != skipped && matches(m_entries[index]))
                return true;
        }
        return false;
    }

    /// The first entry whose key an earlier one has.
    template <typename Key>
    EntryIndex FindRepeated(Key Entry::*key) const
    {
        for (auto each = m_entries.begin(); each != m_entries.end(); ++each)
        {
            if (std::any_of(m_entries.begin(), each, [&](const Entry& earlier) { return earlier.*key == *each.*key; }))
                return static_cast<std::size_t>(each - m_entries.begin());
        }
        return std::nullopt;
    }

    /// Replaces all entries, shows `current` and then the messages.
    void Fill(std::vector<Entry> entries, const std::vector<UINT>& messages, EntryIndex current = 0)
    {
        ResetContent();
        m_entries = std::move(entries);
        for (std::size_t index = 0; index < m_entries.size(); ++index)
            InsertLines(index, FormatEntry(m_entries[index]));
        SelectEntry(current);
        ShowNotices(messages);
    }

    /// Likewise for a list as stored, and raises the error that cut it short.
    void Fill(const StoredEntries<Entry>& stored, EntryIndex current = 0)
    {
        Fill(stored.rows, stored.messages, current);
        if (stored.error)
            throw dxs::Exception(*stored.error);
    }

private:
    std::size_t GetEntryCount() const final { return m_entries.size(); }

    ListButtons GetEdits(EntryIndex current) const final
    {
        const std::optional<Entry> entry = TryGetEntry(Errors::Ignore);
        ListButtons buttons = ListButtons::Browse;
        SetFlags(buttons, ListButtons::Add, entry && IsUnique(*entry, std::nullopt));
        SetFlags(buttons, ListButtons::Modify, entry && current && IsUnique(*entry, current));
        SetFlags(buttons, ListButtons::Delete, current && CanDelete(entry.value_or(Entry()), *current));
        return buttons;
    }

    void ShowEntryAt(EntryIndex index) const final { ShowEntry(index ? &m_entries.at(*index) : nullptr); }

    void OnAdd() final
    {
        const std::optional<Entry> entry = TryGetEntry(Errors::Report);
        if (!entry || !IsUnique(*entry, std::nullopt))
            return;

        const std::size_t index = m_entries.size();
        m_entries.push_back(*entry);
        InsertLines(index, FormatEntry(*entry));
        SelectEntry(index);
        SetEdited();
    }

    void OnDelete() final
    {
        const EntryIndex current = GetCurrentIndex();
        if (!current)
            return;

        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*current));
        DeleteLines(*current);
        SelectEntry(current);
        SetEdited();
    }

    void OnModify() final
    {
        const EntryIndex current = GetCurrentIndex();
        if (!current)
            return;
        const std::optional<Entry> entry = TryGetEntry(Errors::Report);
        if (!entry || !IsUnique(*entry, current))
            return;

        m_entries[*current] = *entry;
        DeleteLines(*current);
        InsertLines(*current, FormatEntry(*entry));
        SelectEntry(current);
        SetEdited();
    }

    std::optional<Entry> TryGetEntry(Errors errors) const
    {
        try
        {
            return GetEntry();
        }
        catch (const FieldError& error)
        {
            if (errors == Errors::Report)
                ReportFieldError(error);
            return std::nullopt;
        }
    }

    std::vector<Entry> m_entries;
};
