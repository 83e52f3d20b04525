#include "framework/Menu.h"

#include "framework/Exception.h"
#include "framework/Resources.h"

namespace
{

CString GetItemText(HMENU menu, UINT position)
{
    const int room = ::GetMenuStringA(menu, position, nullptr, 0, MF_BYPOSITION) + 1;
    CString text(static_cast<std::size_t>(room), '\0');
    text.resize(static_cast<std::size_t>(::GetMenuStringA(menu, position, text.data(), room, MF_BYPOSITION)));
    return text;
}

} // namespace

CMenu::CMenu(UniqueMenu owned) : m_handle(owned.Get()), m_owned(std::move(owned))
{
    if (!m_handle)
        throw CResourceException();
}

CMenu CMenu::Load(UINT id)
{
    return CMenu(UniqueMenu(::LoadMenuA(AfxFindResourceHandle(id, RT_MENU), MAKEINTRESOURCEA(id))));
}

CMenu CMenu::CreatePopup()
{
    return CMenu(UniqueMenu(::CreatePopupMenu()));
}

std::optional<CMenu> CMenu::GetSystemMenu(HWND window)
{
    if (const HMENU menu = ::GetSystemMenu(window, false))
        return CMenu(menu);
    return std::nullopt;
}

std::optional<CMenu> CMenu::FindPopup(std::string_view text) const
{
    for (int position = 0; position < ::GetMenuItemCount(m_handle); ++position)
    {
        const HMENU popup = ::GetSubMenu(m_handle, position);
        if (popup && GetItemText(m_handle, static_cast<UINT>(position)) == text)
            return CMenu(popup);
    }
    return std::nullopt;
}

void CMenu::AppendItem(UINT id, const CString& text)
{
    ::AppendMenuA(m_handle, MF_STRING, id, text.c_str());
}

void CMenu::AppendSeparator()
{
    ::AppendMenuA(m_handle, MF_SEPARATOR, 0, nullptr);
}

void CMenu::InsertItem(UINT position, UINT id, const CString& text)
{
    ::InsertMenuA(m_handle, position, MF_BYPOSITION | MF_STRING, id, text.c_str());
}

void CMenu::InsertSeparator(UINT position)
{
    ::InsertMenuA(m_handle, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void CMenu::CheckItem(UINT id, bool check)
{
    ::CheckMenuItem(m_handle, id, check ? MF_CHECKED : MF_UNCHECKED);
}

void CMenu::TrackPopupMenu(POINT point, HWND owner) const
{
    ::TrackPopupMenu(m_handle, TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
}

void CCmdUI::Enable(bool enable)
{
    ::EnableMenuItem(m_menu, m_id, enable ? MF_ENABLED : MF_GRAYED);
}
