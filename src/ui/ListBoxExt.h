#pragma once

#include "base/StringBase.h"
#include "framework/Controls.h"
#include "resources/UiIds.h"
#include "ui/ListButtons.h"

/// The ids of the buttons that edit a CListBoxExt; 0 where there is no such button.
struct ListCommandIds
{
    UINT moveUp = 0;
    UINT moveDown = 0;
    UINT add = 0;
    UINT remove = 0;
    UINT modify = 0;
    UINT browse = 0;
};

/// An unsorted list of texts with a single selection, edited through buttons of its parent.
///
/// The parent passes its commands to HandleCommand. A derived class supplies new texts (EditText), shows the selected
/// one (OnSelText) and enables the buttons (OnPositionChanged).
class CListBoxExt : public CListBox
{
public:
    /// Also clears the modified flag.
    virtual void SetCommandIds(const ListCommandIds& ids);

    /// Whether the command came from one of the buttons or from the list itself.
    virtual bool HandleCommand(const Command& command);

    /// Where a derived class reads and writes its list.
    virtual bool Load() { return false; }
    virtual bool Save() { return false; }

    /// Set by every edit and every move, even one that had nowhere to go.
    virtual bool IsModified() const { return m_modified; }

    /// Tells OnSelText and OnPositionChanged about the selection.
    virtual void UpdateSelection();

protected:
    /// Appends and selects the text of EditText.
    virtual void OnAdd();

    /// Deletes the selected item and selects its successor, or else the last item.
    virtual bool OnDelete();

    /// Replaces the selected item by the text of EditText; without a selection, appends it.
    virtual void OnModify();

    virtual bool OnBrowse() { return false; }

    /// The moved item stays selected. False without a selection.
    virtual bool OnMoveUp();
    virtual bool OnMoveDown();

    /// Tells OnPositionChanged what can be done with that item, or with kNoItem.
    virtual void UpdatePosition(int index);
    virtual void OnPositionChanged(ListButtons /*buttons*/) {}

    /// The text for a new or changed item. An empty one leaves the list as it is.
    virtual dxs::StringBase EditText() { return {}; }

    /// `text` is empty without a selection.
    virtual void OnSelText(const dxs::StringBase& /*text*/) {}

    void SetModified(bool modified) { m_modified = modified; }

private:
    bool HandleButton(UINT id);
    void MoveItem(int from, int to);
    void SelectAfterEdit(int index);

    ListCommandIds m_ids{
        .add = IDC_LIST_ADD, .remove = IDC_LIST_DELETE, .modify = IDC_LIST_MODIFY, .browse = IDC_LIST_BROWSE};
    bool m_modified = false;
};
