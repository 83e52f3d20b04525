#include "support/MenuDriver.h"

#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test
{

bool Menu::IsPopupOpen()
{
    const std::vector<HWND> popups = Stage::Current().OpenPopups();
    return !popups.empty() && IsPopupMenu(popups.back());
}

Menu Menu::Popup()
{
    if (!IsPopupOpen())
        throw DriverError("no popup menu is open");
    const WindowRef window(Stage::Current().OpenPopups().back());
    return {reinterpret_cast<HMENU>(window.SendMessage(MN_GETHMENU)), window};
}

Menu Menu::SystemMenuOf(const Window& window)
{
    return {::GetSystemMenu(window.Handle(), false), window.Handle()};
}

Texts Menu::Items() const
{
    Texts texts;
    for (int position = 0; position < ::GetMenuItemCount(m_menu); ++position)
    {
        char text[MAX_PATH] = {};
        const int length = ::GetMenuStringA(m_menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
        texts.emplace_back(length > 0 ? text : "-");
    }
    return texts;
}

int Menu::PositionOf(std::string_view item) const
{
    const Texts items = Items();
    const auto found = std::ranges::find(items, item);
    if (found == items.end())
        throw DriverError("no menu item \"" + std::string(item) + "\" among " + testing::PrintToString(items));
    return static_cast<int>(found - items.begin());
}

UINT Menu::StateOf(std::string_view item) const
{
    return ::GetMenuState(m_menu, static_cast<UINT>(PositionOf(item)), MF_BYPOSITION);
}

bool Menu::IsEnabled(std::string_view item) const
{
    return !(StateOf(item) & (MF_GRAYED | MF_DISABLED));
}

bool Menu::IsChecked(std::string_view item) const
{
    return StateOf(item) & MF_CHECKED;
}

void Menu::Choose(std::string_view item) const
{
    if (!IsEnabled(item))
        throw DriverError("the menu item \"" + std::string(item) + "\" is disabled");

    if (!IsPopupMenu(m_window))
    {
        const UINT command = ::GetMenuItemID(m_menu, PositionOf(item));
        return Stage::Current().Perform([window = m_window, command] { window.SendMessage(WM_SYSCOMMAND, command); });
    }

    while (!(StateOf(item) & MF_HILITE))
        Press(VK_DOWN);
    Press(VK_RETURN);
}

void Menu::Cancel() const
{
    Press(VK_ESCAPE);
}

void Menu::Press(UINT key) const
{
    Stage::Current().Perform([window = m_window, key] { window.PostMessage(WM_KEYDOWN, key); });
}

} // namespace test
