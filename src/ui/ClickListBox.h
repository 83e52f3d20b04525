#pragma once

#include "framework/Controls.h"
#include "ui/UfxOsVersion.h"

#include <array>
#include <map>

enum class CheckState
{
    Unchecked,
    Checked,
    Third,
};

/// What a CClickListBox knows of an item.
struct CUfxClickItem
{
    CString text;
    CheckState state = CheckState::Unchecked;
    LPARAM value = 0; ///< the owner's
    bool drawnSelected = false;
};

/// A list box with a check box before each text, which the user toggles with the space bar or a click on it.
///
/// The control needs LBS_OWNERDRAWFIXED and LBS_HASSTRINGS, must not sort, and its parent must have a CWnd. Fill it
/// only through AddItem and InsertItem.
class CClickListBox : public CListBox
{
public:
    explicit CClickListBox(CUfxOsVersion system = {});

    /// Makes a control of its own, adding the styles that it needs. Raises CResourceException if that fails.
    void Create(DWORD style, const RECT& rect, HWND parent, UINT id);

    /// Call it once before the list is drawn.
    void LoadStateBitmaps();

    /// These return the new item's index.
    int AddItem(const CString& text, CheckState state);
    int InsertItem(int index, const CString& text, CheckState state);

    /// None if there is no such item.
    std::optional<CString> GetItemText(int index) const;

    /// Unchecked if there is no such item.
    CheckState GetItemState(int index) const;

    /// Does not call OnStateChanged.
    void SetItemState(int index, CheckState state);

    /// While the lock is on, SetItemState ignores the third state.
    void LockThirdState(bool lock) { m_thirdStateLocked = lock; }

    /// A value of the owner, 0 at first. Without such an item the getter gives -1 and the setter false.
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM value);

protected:
    /// Another item is drawn as selected, whether the user or the program chose it.
    virtual void OnSelChanged(int /*index*/) {}

    /// The user has toggled an item.
    virtual void OnStateChanged(int /*index*/) {}

    void OnChar(UINT character) override;
    void OnLButtonDown(POINT point) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void MeasureItem(MEASUREITEMSTRUCT& item) override;
    void DeleteItem(const DELETEITEMSTRUCT& item) override;

private:
    /// What the control stores for an item. No key is used twice, so none can name a freed record's successor.
    using Key = LPARAM;

    const CUfxClickItem* FindItem(int index) const;
    CUfxClickItem* FindItem(int index);
    int ItemUnder(POINT point) const;
    void Toggle(int index);
    void DrawCheckBox(CDC& dc, const RECT& row, CheckState state) const;
    void DrawLabel(CDC& dc, const DRAWITEMSTRUCT& item, const CString& text) const;

    std::map<Key, CUfxClickItem> m_items;
    Key m_lastKey = 0;
    Key m_lastSelected = 0;
    std::array<UniqueBitmap, 3> m_pictures; ///< by CheckState
    bool m_thirdStateLocked = false;
    bool m_oldHitTest;
};
