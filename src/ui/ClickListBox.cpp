#include "ui/ClickListBox.h"

#include "framework/Resources.h"
#include "resources/UiIds.h"

namespace
{

// In pixels at 96 dpi.
constexpr int kItemHeight = 16;
constexpr int kPictureColumn = 18;
constexpr int kPictureMargin = 2;

constexpr COLORREF kDisabledBackground = RGB(255, 255, 255);

int Scaled(int pixels)
{
    return ::MulDiv(pixels, ::GetDeviceCaps(CClientDC(nullptr), LOGPIXELSY), USER_DEFAULT_SCREEN_DPI);
}

} // namespace

CClickListBox::CClickListBox(CUfxOsVersion system)
    : m_oldHitTest(system.isNT && system.version < CUfxOsVersion::kWindows4)
{
}

void CClickListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    style |= WS_CHILD | LBS_HASSTRINGS | (style & LBS_OWNERDRAWVARIABLE ? 0 : LBS_OWNERDRAWFIXED);
    SubclassWindow(::CreateWindowExA(0, "LISTBOX", "", style, rect.left, rect.top, rect.right - rect.left,
                                     rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(UINT_PTR{id}),
                                     AfxGetInstanceHandle(), nullptr));
}

void CClickListBox::LoadStateBitmaps()
{
    m_pictures = {AfxLoadBitmap(IDB_UNCHECKED), AfxLoadBitmap(IDB_CHECKED), AfxLoadBitmap(IDB_THIRD_STATE)};
}

int CClickListBox::AddItem(const CString& text, CheckState state)
{
    return InsertItem(kNoItem, text, state);
}

int CClickListBox::InsertItem(int index, const CString& text, CheckState state)
{
    // The control gets the text too, for screen readers.
    const int inserted = InsertString(index, text);
    if (inserted != kNoItem)
    {
        m_items[++m_lastKey] = {text, state};
        CListBox::SetItemData(inserted, m_lastKey);
    }
    return inserted;
}

std::optional<CString> CClickListBox::GetItemText(int index) const
{
    const CUfxClickItem* item = FindItem(index);
    return item ? std::optional(item->text) : std::nullopt;
}

CheckState CClickListBox::GetItemState(int index) const
{
    const CUfxClickItem* item = FindItem(index);
    return item ? item->state : CheckState::Unchecked;
}

void CClickListBox::SetItemState(int index, CheckState state)
{
    CUfxClickItem* item = FindItem(index);
    if (!item || (state == CheckState::Third && m_thirdStateLocked))
        return;
    item->state = state;
    const RECT row = GetItemRect(index);
    ::InvalidateRect(*this, &row, FALSE);
}

LPARAM CClickListBox::GetItemData(int index) const
{
    const CUfxClickItem* item = FindItem(index);
    return item ? item->value : LB_ERR;
}

bool CClickListBox::SetItemData(int index, LPARAM value)
{
    CUfxClickItem* item = FindItem(index);
    if (item)
        item->value = value;
    return item != nullptr;
}

void CClickListBox::OnChar(UINT character)
{
    if (character == ' ')
        Toggle(GetCaretIndex());
    else
        Default();
}

void CClickListBox::OnLButtonDown(POINT point)
{
    Default();
    if (point.x < Scaled(kPictureColumn))
        Toggle(ItemUnder(point));
}

void CClickListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    const auto found = m_items.find(static_cast<Key>(item.itemData));
    const auto index = static_cast<int>(item.itemID);
    if (index == kNoItem || found == m_items.end())
        return;
    auto& [key, record] = *found;

    CDC dc(item.hDC);
    dc.FillSolidRect(item.rcItem, ::GetSysColor(COLOR_WINDOW));
    DrawCheckBox(dc, item.rcItem, record.state);
    DrawLabel(dc, item, record.text);

    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool wasSelected = std::exchange(record.drawnSelected, selected);
    if (selected && !wasSelected && std::exchange(m_lastSelected, key) != key)
        OnSelChanged(index);
}

void CClickListBox::MeasureItem(MEASUREITEMSTRUCT& item)
{
    item.itemHeight = static_cast<UINT>(Scaled(kItemHeight));
}

void CClickListBox::DeleteItem(const DELETEITEMSTRUCT& item)
{
    m_items.erase(static_cast<Key>(item.itemData));
}

const CUfxClickItem* CClickListBox::FindItem(int index) const
{
    const auto found = m_items.find(CListBox::GetItemData(index));
    return found == m_items.end() ? nullptr : &found->second;
}

CUfxClickItem* CClickListBox::FindItem(int index)
{
    return const_cast<CUfxClickItem*>(std::as_const(*this).FindItem(index));
}

int CClickListBox::ItemUnder(POINT point) const
{
    if (!m_oldHitTest)
        return ItemFromPoint(point);

    // Windows NT 3 has no LB_ITEMFROMPOINT.
    constexpr int kItemGap = 2;
    return GetTopIndex() + point.y / (static_cast<int>(SendMessage(LB_GETITEMHEIGHT)) + kItemGap);
}

void CClickListBox::Toggle(int index)
{
    const CUfxClickItem* item = FindItem(index);
    if (!item)
        return;
    SetItemState(index, item->state == CheckState::Unchecked ? CheckState::Checked : CheckState::Unchecked);
    OnStateChanged(index);
}

void CClickListBox::DrawCheckBox(CDC& dc, const RECT& row, CheckState state) const
{
    const HBITMAP picture = m_pictures.at(static_cast<std::size_t>(state)).Get();
    const SIZE size = GetBitmapSize(picture);
    const int margin = Scaled(kPictureMargin);
    ::SetStretchBltMode(dc, HALFTONE);
    ::StretchBlt(dc, row.left + margin, row.top + margin, Scaled(size.cx), Scaled(size.cy), CMemoryDC(dc, picture), 0,
                 0, size.cx, size.cy, SRCCOPY);
}

void CClickListBox::DrawLabel(CDC& dc, const DRAWITEMSTRUCT& item, const CString& text) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (IsWindowEnabled())
    {
        ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    }
    else
    {
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        ::SetBkColor(dc, kDisabledBackground);
    }

    RECT area = item.rcItem;
    area.left += Scaled(kPictureColumn);
    ::SetBkMode(dc, OPAQUE);
    ::ExtTextOutA(dc, area.left + 1, area.top + 1, ETO_CLIPPED, &area, text.data(), static_cast<UINT>(text.size()),
                  nullptr);

    if (item.itemState & ODS_FOCUS)
    {
        const SIZE size = dc.GetTextExtent(text);
        RECT mark{area.left, area.top, area.left + size.cx + 2, area.top + size.cy + 2};
        ::IntersectRect(&mark, &mark, &area);
        ::DrawFocusRect(dc, &mark);
    }
}
