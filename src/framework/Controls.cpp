#include "framework/Controls.h"

#include "framework/Exception.h"

#include <algorithm>

namespace
{

// Wine converts an item between 8 and 16 bits in a buffer of this many characters, and overruns it for a longer one.
constexpr LRESULT kConversionBufferSize = 512;

// Asks the class's own 16-bit procedure, so that the text passes no conversion, not even into a subclass.
CString GetLongItemText(HWND list, UINT textMessage, int index, LRESULT length)
{
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto procedure = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(list, GCLP_WNDPROC));
    ::CallWindowProcW(procedure, list, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find(L'\0'));
    return ToAnsi(text);
}

CString GetItemText(const WindowRef& list, UINT lengthMessage, UINT textMessage, int index)
{
    // The length is only an upper bound.
    const LRESULT length = list.SendMessage(lengthMessage, index);
    if (length <= 0)
        return {};
    if (length >= kConversionBufferSize)
        return GetLongItemText(list, textMessage, index, length);

    CString text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(list.SendMessage(textMessage, index, text.data()), 0)));
    return text;
}

int NewIndex(LRESULT result)
{
    // CB_ERRSPACE is the same number.
    if (result == LB_ERRSPACE)
        throw CMemoryException();
    return static_cast<int>(result);
}

} // namespace

HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

void CStatic::SetBitmap(HBITMAP bitmap)
{
    SendMessage(STM_SETIMAGE, IMAGE_BITMAP, bitmap);
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

CString CListBox::GetText(int index) const
{
    return GetItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index);
}

int CListBox::AddString(const CString& text)
{
    return NewIndex(SendMessage(LB_ADDSTRING, 0, text.c_str()));
}

int CListBox::InsertString(int index, const CString& text)
{
    return NewIndex(SendMessage(LB_INSERTSTRING, index, text.c_str()));
}

void CListBox::DeleteString(int index)
{
    SendMessage(LB_DELETESTRING, index);
}

void CListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

void CListBox::SetCurSel(int index)
{
    SendMessage(LB_SETCURSEL, index);
}

LPARAM CListBox::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? SendMessage(LB_GETITEMDATA, index) : 0;
}

void CListBox::SetItemData(int index, LPARAM data)
{
    SendMessage(LB_SETITEMDATA, index, data);
}

bool CListBox::GetSel(int index) const
{
    return SendMessage(LB_GETSEL, index) > 0;
}

void CListBox::SetSel(int index, bool select)
{
    SendMessage(LB_SETSEL, select, index);
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> selected;
    for (int index = 0; index < GetCount(); ++index)
    {
        if (GetSel(index))
            selected.push_back(index);
    }
    return selected;
}

int CListBox::GetCaretIndex() const
{
    return GetCount() > 0 ? static_cast<int>(SendMessage(LB_GETCARETINDEX)) : kNoItem;
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}

RECT CListBox::GetItemRect(int index) const
{
    RECT rect{};
    SendMessage(LB_GETITEMRECT, index, &rect);
    return rect;
}

int CListBox::ItemFromPoint(POINT point) const
{
    const int nearest = LOWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    return std::min(nearest, GetCount() - 1);
}

void CListBox::SetTabStops(std::span<const int> stops)
{
    SendMessage(LB_SETTABSTOPS, stops.size(), stops.data());
}

void CListBox::SetRedraw(bool redraw)
{
    SendMessage(WM_SETREDRAW, redraw);
}

void CListBox::OnAttached()
{
    if (!(GetStyle() & LBS_OWNERDRAWFIXED))
        return;
    MEASUREITEMSTRUCT item{.CtlType = ODT_LISTBOX, .CtlID = GetDlgCtrlID()};
    MeasureItem(item);
    if (item.itemHeight != 0)
        SendMessage(LB_SETITEMHEIGHT, 0, item.itemHeight);
}

CString CComboBox::GetLBText(int index) const
{
    return GetItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int CComboBox::AddString(const CString& text)
{
    return NewIndex(SendMessage(CB_ADDSTRING, 0, text.c_str()));
}

int CComboBox::InsertString(int index, const CString& text)
{
    return NewIndex(SendMessage(CB_INSERTSTRING, index, text.c_str()));
}

void CComboBox::DeleteString(int index)
{
    SendMessage(CB_DELETESTRING, index);
}

void CComboBox::ResetContent()
{
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

void CComboBox::SetCurSel(int index)
{
    SendMessage(CB_SETCURSEL, index);
}
