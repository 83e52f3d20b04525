#pragma once

// The system's simple controls. An object is attached to its control with CWnd::SubclassDlgItem.

#include "framework/Wnd.h"

#include <span>
#include <vector>

/// The index that a list reports, and takes, for "no item".
inline constexpr int kNoItem = -1;

class CStatic : public CWnd
{
public:
    HBITMAP GetBitmap() const;

    /// Shows a bitmap that stays the caller's and must live as long as it is shown.
    void SetBitmap(HBITMAP bitmap);
};

class CListBox : public CWnd
{
public:
    int GetCount() const;

    /// Empty if there is no such item.
    CString GetText(int index) const;

    /// These return the new item's index, and raise CMemoryException if the list is full. Inserting at kNoItem appends.
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);

    void DeleteString(int index);
    void ResetContent();

    /// Zero if there is no such item.
    LPARAM GetItemData(int index) const;
    void SetItemData(int index, LPARAM data);

    /// For a list with a single selection.
    int GetCurSel() const;
    void SetCurSel(int index);

    /// For a list with a multiple selection. SetSel with kNoItem changes every item.
    bool GetSel(int index) const;
    void SetSel(int index, bool select);
    std::vector<int> GetSelItems() const;

    /// The item with the focus mark; kNoItem in an empty list.
    int GetCaretIndex() const;

    int GetTopIndex() const;
    RECT GetItemRect(int index) const;

    /// The item nearest to a point of the client area; kNoItem in an empty list.
    int ItemFromPoint(POINT point) const;

    /// In dialog units.
    void SetTabStops(std::span<const int> stops);

    void SetRedraw(bool redraw);

protected:
    /// Asks MeasureItem for the height of owner-drawn items, since a list from a template asked before it had an
    /// object.
    void OnAttached() override;
};

class CComboBox : public CWnd
{
public:
    /// These return the new item's index, and raise CMemoryException if the list is full.
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);

    /// Empty if there is no such item.
    CString GetLBText(int index) const;

    void DeleteString(int index);

    /// Empties the edit field too.
    void ResetContent();

    int GetCurSel() const;
    void SetCurSel(int index);
};
