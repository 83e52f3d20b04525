#include "install/ports/MulSelDlgControl.h"

void ShowText(WindowRef window, const CString& text)
{
    if (window.GetWindowText() != text)
        window.SetWindowText(text);
}

void ApplyControlState(WindowRef window, ControlState state)
{
    window.EnableWindow(state == ControlState::Enabled);
    window.ShowWindow(state == ControlState::Hidden ? SW_HIDE : SW_SHOW);
}

void CMulSelDlgControl::BeginRefresh(Refresh)
{
    m_state.reset();
    m_caption = {};
}

void CMulSelDlgControl::MergeCaption(const CString& caption)
{
    m_caption.Add(caption);
    if (m_caption.IsMixed() && m_defaultCaption.empty())
        MergeState(ControlState::Hidden);
}

void CMulSelDlgControl::UpdateState(WindowRef page)
{
    const WindowRef control = page.GetDlgItem(m_controlId);
    if (GetState() != ControlState::Hidden)
    {
        if (const CString caption = m_caption.Or(m_defaultCaption); !caption.empty())
            UpdateCaption(control, caption);
        UpdateValue(control);
    }
    ApplyControlState(control, GetState());
}

void CMulSelDlgControl::UpdateCaption(WindowRef control, const CString& caption) const
{
    ShowText(control, caption);
}

void CMulSelDlgSepCaption::UpdateState(WindowRef page)
{
    CMulSelDlgControl::UpdateState(page);

    const WindowRef control = page.GetDlgItem(GetControlId());
    ApplyControlState(control.GetWindow(GW_HWNDPREV), GetState());
    if (m_hasLabelAfter)
        ApplyControlState(control.GetWindow(GW_HWNDNEXT), GetState());
}

void CMulSelDlgSepCaption::UpdateCaption(WindowRef control, const CString& caption) const
{
    const std::size_t tab = caption.find('\t');
    ShowText(control.GetWindow(GW_HWNDPREV), caption.substr(0, tab));
    if (m_hasLabelAfter)
        ShowText(control.GetWindow(GW_HWNDNEXT), tab == CString::npos ? CString() : caption.substr(tab + 1));
}

void CMulSelDlgEdit::BeginRefresh(Refresh kind)
{
    CMulSelDlgSepCaption::BeginRefresh(kind);
    m_text = {};
    m_items = {};
    m_edited = false;
}

void CMulSelDlgEdit::MergeText(const CString& text)
{
    m_text.Add(text);
    if (m_text.IsMixed())
        MergeState(ControlState::Disabled);
}

bool CMulSelDlgEdit::OnControlEvent(WindowRef, UINT code)
{
    if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
        m_edited = true;
    return code == CBN_KILLFOCUS && m_edited;
}

void CMulSelDlgEdit::UpdateValue(WindowRef control) const
{
    control.SendMessage(CB_RESETCONTENT);
    for (const CString& item : m_items.Or({}))
        control.SendMessage(CB_ADDSTRING, 0, item.c_str());
    ShowText(control, m_text.Or("xxxx"));
}

void CMulSelDlgComboList::BeginRefresh(Refresh kind)
{
    CMulSelDlgSepCaption::BeginRefresh(kind);
    m_item = {};
}

void CMulSelDlgComboList::MergeInt(int item)
{
    m_item.Add(item);
    if (m_item.IsMixed())
        MergeState(ControlState::Disabled);
}

bool CMulSelDlgComboList::OnControlEvent(WindowRef page, UINT code)
{
    if (code != CBN_SELCHANGE)
        return false;

    m_item = {};
    m_item.Add(static_cast<int>(page.GetDlgItem(GetControlId()).SendMessage(CB_GETCURSEL)));
    return true;
}

void CMulSelDlgComboList::UpdateValue(WindowRef control) const
{
    // A bus that the list does not have shows as no selection, not as the previous port's.
    const int item = GetInt() < control.SendMessage(CB_GETCOUNT) ? GetInt() : kNoItem;
    if (control.SendMessage(CB_GETCURSEL) != item)
        control.SendMessage(CB_SETCURSEL, item);
}

void CMulSelDlgCheckBox::BeginRefresh(Refresh kind)
{
    CMulSelDlgControl::BeginRefresh(kind);
    m_merged = {};
    if (kind == Refresh::Full)
        m_hasThirdState = false;
}

void CMulSelDlgCheckBox::MergeBool(bool value)
{
    m_merged.Add(value);
    m_value = m_merged.IsMixed() ? std::nullopt : std::optional(value);
    m_hasThirdState = m_hasThirdState || m_merged.IsMixed();
}

bool CMulSelDlgCheckBox::OnControlEvent(WindowRef, UINT code)
{
    if (code != BN_CLICKED)
        return false;

    if (m_value == true && m_hasThirdState)
        m_value.reset();
    else
        m_value = m_value == false;
    return true;
}

void CMulSelDlgCheckBox::UpdateValue(WindowRef control) const
{
    control.SendMessage(BM_SETCHECK, !m_value ? BST_INDETERMINATE : *m_value ? BST_CHECKED : BST_UNCHECKED);
}

void CMulSelDlgBitmap::BeginRefresh(Refresh kind)
{
    CMulSelDlgControl::BeginRefresh(kind);
    m_bitmap = {};
}

void CMulSelDlgBitmap::MergeInt(HBITMAP bitmap)
{
    m_bitmap.Add(bitmap);
    if (m_bitmap.IsMixed())
        MergeState(ControlState::Hidden);
}

void CMulSelDlgBitmap::UpdateValue(WindowRef control) const
{
    const HBITMAP bitmap = m_bitmap.Or(nullptr);
    if (reinterpret_cast<HBITMAP>(control.SendMessage(STM_GETIMAGE, IMAGE_BITMAP)) != bitmap)
        control.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, bitmap);
}
