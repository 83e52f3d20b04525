#pragma once

#include "framework/WindowRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace test
{

using Texts = std::vector<std::string>;

/// The id of a sheet's Apply button; the others are IDOK, IDCANCEL and IDHELP.
inline constexpr UINT kApplyButton = 0x3021;

/// A dialog, sheet or control as the user sees and works it, whichever module made it.
///
/// An action returns when the program waits for the user again, be it in a message box. It raises DriverError if no
/// user could do it: the control is hidden or disabled, or a message box is in the way.
class Window
{
public:
    explicit Window(HWND handle) : m_handle(handle) {}
    Window(const Window&) = default;
    Window& operator=(const Window&) = default;
    virtual ~Window() = default;

    virtual WindowRef Handle() const { return m_handle; }

    /// A control of this dialog, or of this sheet's current page. Raises DriverError if there is none.
    Window operator[](UINT id) const;
    bool Has(UINT id) const;

    // What the user sees.

    std::string Text() const;
    bool IsEnabled() const;
    bool IsVisible() const;
    bool IsChecked() const { return CheckState() == BST_CHECKED; }
    UINT CheckState() const;

    /// Also true for a combo box whose edit field has the focus.
    bool HasFocus() const;

    /// The items of a list box, combo box, tab control or tree. A tree's are indented by two blanks for each level,
    /// collapsed or not. The items of an owner-drawn list without strings are empty.
    Texts Items() const;

    /// The selected items, not indented.
    Texts Selection() const;

    /// The marked text of an edit field.
    std::string SelectedText() const;

    // What the user does.

    void Focus() const;

    /// Clicks a button, or the middle of any other control.
    void Click() const;

    /// Clicks a check box or radio button unless it is as wanted already.
    void Check(bool checked = true) const;

    /// The points are in client coordinates.
    void ClickAt(POINT point) const;
    void RightClickAt(POINT point) const;
    void RightClick() const;

    /// Replaces the text of an edit field or combo box key by key. The focus stays in the field.
    void Type(std::string_view text) const;

    /// Presses and releases a key (VK_TAB, 'A') in this control. In a dialog or sheet the key goes to the control
    /// that has the focus.
    void Press(UINT key) const;

    /// Chooses an item of a list box, combo box or tree; a list's item is clicked, so in a list with a simple multiple
    /// selection that toggles it, and a HeldKey counts. A tree's item can be told from its namesakes by its ancestors:
    /// "SERVER1/LPT1".
    void Select(std::string_view item) const;
    void Select(int index) const;

    /// For an item of a list box or tree.
    void DoubleClick(std::string_view item) const;
    void RightClick(std::string_view item) const;

    /// Clicks the close box.
    void Close() const;

    // Sheets.

    Texts Pages() const;
    std::string PageCaption() const;
    Window Page() const;

    /// Clicks a page's tab. The page that is left may refuse.
    void SelectPage(std::string_view caption) const;

private:
    WindowRef Existing() const;
    WindowRef Usable() const;
    WindowRef Find(UINT id) const;
    Window Tabs() const;
    int IndexOf(std::string_view item) const;
    POINT Reveal(int index) const;
    void UseMouse(UINT down, UINT up, POINT point) const;

    WindowRef m_handle;
};

/// Holds a key such as VK_SHIFT or VK_CONTROL down for the length of a scope.
class [[nodiscard]] HeldKey
{
public:
    explicit HeldKey(UINT key);
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    ~HeldKey();

private:
    UINT m_key;
};

} // namespace test
