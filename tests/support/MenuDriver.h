#pragma once

#include "support/Window.h"

namespace test
{

/// A menu as the user sees and works it. Items are named by their whole text, "&Properties..."; an unknown one raises
/// DriverError.
class Menu
{
public:
    /// The popup menu that is open. Raises DriverError if none is.
    static Menu Popup();
    static bool IsPopupOpen();

    static Menu SystemMenuOf(const Window& window);

    /// A separator reads "-".
    Texts Items() const;

    bool IsEnabled(std::string_view item) const;
    bool IsChecked(std::string_view item) const;

    /// Raises DriverError if the item is disabled.
    void Choose(std::string_view item) const;

    /// Closes a popup without a choice.
    void Cancel() const;

private:
    Menu(HMENU menu, HWND window) : m_menu(menu), m_window(window) {}

    int PositionOf(std::string_view item) const;
    UINT StateOf(std::string_view item) const;
    void Press(UINT key) const;

    HMENU m_menu;
    WindowRef m_window; ///< The popup's own window, or the one whose system menu this is.
};

} // namespace test
