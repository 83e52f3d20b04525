#pragma once

#include "ui/ClickListBox.h"
#include "ui/ListButtons.h"

/// A check list with a single selection whose items move up and down with their state and value.
class CListBoxMovable : public CClickListBox
{
public:
    /// These move the selected item, which stays selected; at the edge nothing happens. False without a selection.
    virtual bool MoveUp();
    virtual bool MoveDown();

    /// Tells OnPositionChanged which moves are open to that item.
    virtual void UpdateMoveButtons(int index);

    /// Where a derived class reads and writes its list.
    virtual bool Load() { return false; }
    virtual bool Save() { return false; }

    /// Whether an item has been moved.
    virtual bool IsModified() const { return m_modified; }

protected:
    /// `buttons` holds at most MoveUp and MoveDown.
    virtual void OnPositionChanged(ListButtons /*buttons*/) {}

    void OnSelChanged(int index) override;
    void SetModified(bool modified) { m_modified = modified; }

private:
    bool MoveBy(int step);

    bool m_modified = false;
};
