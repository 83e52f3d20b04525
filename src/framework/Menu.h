#pragma once

#include "framework/Text.h"
#include "framework/UniqueHandle.h"

#include <optional>
#include <string_view>

/// A menu. One that was loaded or created is destroyed with the object; a popup found in another menu and a window's
/// system menu are only borrowed.
class CMenu
{
public:
    /// These raise CResourceException.
    static CMenu Load(UINT id);
    static CMenu CreatePopup();

    static std::optional<CMenu> GetSystemMenu(HWND window);

    /// The popup with exactly this text.
    std::optional<CMenu> FindPopup(std::string_view text) const;

    void AppendItem(UINT id, const CString& text);
    void AppendSeparator();
    void InsertItem(UINT position, UINT id, const CString& text);
    void InsertSeparator(UINT position);
    void CheckItem(UINT id, bool check);

    /// Shows the popup at a screen point, for either mouse button. The choice is posted to `owner` as a command.
    void TrackPopupMenu(POINT point, HWND owner) const;

private:
    using UniqueMenu = UniqueHandle<HMENU, ::DestroyMenu>;

    explicit CMenu(HMENU borrowed) : m_handle(borrowed) {}
    explicit CMenu(UniqueMenu owned);

    HMENU m_handle;
    UniqueMenu m_owned;
};

/// One item of a menu that is about to open.
class CCmdUI
{
public:
    CCmdUI(HMENU menu, UINT id) : m_menu(menu), m_id(id) {}

    UINT GetId() const { return m_id; }
    void Enable(bool enable);

private:
    HMENU m_menu;
    UINT m_id;
};
