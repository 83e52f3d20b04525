#include "support/Window.h"

#include "support/Items.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <array>

namespace test
{
namespace
{

constexpr UINT kTabControl = 0x3020;

void Perform(Stage::Action action)
{
    Stage::Current().Perform(std::move(action));
}

[[noreturn]] void Refuse(WindowRef window, const std::string& reason)
{
    std::string text =
        Printf("%s %u \"%s\" %s", ClassOf(window), window.GetDlgCtrlID(), window.GetWindowText(), reason);
    for (const HWND popup : Stage::Current().OpenPopups())
    {
        if (IsMessageBox(popup))
            text += "; a message box says: " + MessageBoxText(popup);
    }
    throw DriverError(text);
}

POINT Middle(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

WindowRef EditFieldOf(WindowRef control)
{
    return IsOfClass(control, WC_COMBOBOXA) ? WindowRef(::FindWindowExA(control, nullptr, WC_EDITA, nullptr)) : control;
}

bool IsHeld(int key)
{
    return ::GetKeyState(key) < 0;
}

void SetHeld(UINT key, bool held)
{
    constexpr BYTE kDown = 0x80;
    std::array<BYTE, 256> keys{};
    ::GetKeyboardState(keys.data());
    keys.at(key) = held ? kDown : 0;
    ::SetKeyboardState(keys.data());
}

void ChooseInCombo(WindowRef combo, int index)
{
    combo.SendMessage(CB_SETCURSEL, index);
    for (const UINT code : {CBN_SELENDOK, CBN_SELCHANGE})
        combo.GetParent().SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), code), combo.GetSafeHwnd());
}

} // namespace

WindowRef Window::Existing() const
{
    const WindowRef window = Handle();
    if (!::IsWindow(window))
        Refuse(window, "is not open");
    return window;
}

WindowRef Window::Usable() const
{
    const WindowRef window = Existing();
    const HWND root = ::GetAncestor(window, GA_ROOT);
    const std::vector<HWND> popups = Stage::Current().OpenPopups();
    if (!popups.empty() && popups.back() != root && (IsMessageBox(popups.back()) || IsPopupMenu(popups.back())))
        Refuse(window, "lies behind a message box or menu");
    if (!IsVisible())
        Refuse(window, "is hidden");
    if (!IsEnabled() || !::IsWindowEnabled(root))
        Refuse(window, "is disabled");
    return window;
}

WindowRef Window::Find(UINT id) const
{
    const WindowRef window = Existing();
    const WindowRef control = window.GetDlgItem(id);
    return control || !window.GetDlgItem(kTabControl) ? control : Page().Handle().GetDlgItem(id);
}

Window Window::operator[](UINT id) const
{
    if (!Has(id))
        Refuse(Handle(), Printf("has no control %u", id));
    return Window(Find(id));
}

bool Window::Has(UINT id) const
{
    return Find(id) != nullptr;
}

std::string Window::Text() const
{
    return Existing().GetWindowText();
}

bool Window::IsEnabled() const
{
    return Existing().IsWindowEnabled();
}

bool Window::IsVisible() const
{
    return Handle().IsWindowVisible();
}

UINT Window::CheckState() const
{
    return static_cast<UINT>(Existing().SendMessage(BM_GETCHECK));
}

bool Window::HasFocus() const
{
    return Existing().HasFocus() || ::IsChild(Handle(), ::GetFocus());
}

Texts Window::Items() const
{
    Texts texts;
    for (const Item& item : ReadItems(Existing()))
        texts.push_back(std::string(2 * item.depth, ' ') + item.text);
    return texts;
}

Texts Window::Selection() const
{
    Texts texts;
    for (const Item& item : ReadItems(Existing()))
    {
        if (item.selected)
            texts.push_back(item.text);
    }
    return texts;
}

std::string Window::SelectedText() const
{
    DWORD start = 0;
    DWORD end = 0;
    EditFieldOf(Existing()).SendMessage(EM_GETSEL, &start, &end);
    return Text().substr(start, end - start);
}

void Window::Focus() const
{
    const WindowRef window = Usable();
    if (!HasFocus())
        Perform([window] { window.SetFocus(); });
}

void Window::Click() const
{
    if (!IsOfClass(Existing(), WC_BUTTONA))
        return ClickAt(Middle(Handle().GetClientRect()));

    // A radio button would click itself on getting the focus from anything but the mouse.
    Perform([button = Usable()] { button.SendMessage(BM_CLICK); });
}

void Window::Check(bool checked) const
{
    if (IsChecked() != checked)
        Click();
}

void Window::ClickAt(POINT point) const
{
    UseMouse(WM_LBUTTONDOWN, WM_LBUTTONUP, point);
}

void Window::RightClickAt(POINT point) const
{
    UseMouse(WM_RBUTTONDOWN, WM_RBUTTONUP, point);
}

void Window::RightClick() const
{
    RightClickAt(Middle(Existing().GetClientRect()));
}

void Window::UseMouse(UINT down, UINT up, POINT point) const
{
    const WPARAM keys = (IsHeld(VK_SHIFT) ? MK_SHIFT : 0) | (IsHeld(VK_CONTROL) ? MK_CONTROL : 0);
    const WPARAM button = up == WM_LBUTTONUP ? MK_LBUTTON : MK_RBUTTON;
    Perform([=, window = Usable()] {
        const POINT onScreen = window.ClientToScreen(point);
        ::SetCursorPos(onScreen.x, onScreen.y);
        // The release is posted first, because some controls wait for it before they return from the press.
        window.PostMessage(up, keys, MAKELPARAM(point.x, point.y));
        window.SendMessage(down, keys | button, MAKELPARAM(point.x, point.y));
    });
}

void Window::Type(std::string_view text) const
{
    Focus();
    const WindowRef field = EditFieldOf(Usable());
    if (!IsOfClass(field, WC_EDITA) || (field.GetStyle() & ES_READONLY))
        Refuse(Handle(), "takes no text");

    Perform([field, keys = std::string(text.empty() ? "\b" : text)] {
        field.SendMessage(EM_SETSEL, 0, -1);
        for (const unsigned char key : keys)
            field.SendMessage(WM_CHAR, key);
    });
}

void Window::Press(UINT key) const
{
    constexpr UINT kF1Message = 0x004D;
    constexpr LPARAM kPressed = 1;
    constexpr LPARAM kReleased = 0xC0000001;

    Focus();
    Perform([key, target = WindowRef(::GetFocus())] {
        // The system adds this for a real keyboard, and WM_HELP comes of it.
        if (key == VK_F1)
            target.PostMessage(kF1Message);
        target.PostMessage(WM_KEYDOWN, key, kPressed);
    });
    Perform([key] { WindowRef(::GetFocus()).PostMessage(WM_KEYUP, key, kReleased); });
}

int Window::IndexOf(std::string_view item) const
{
    const std::vector<Item> items = ReadItems(Existing());
    const std::string ending = '/' + std::string(item);
    const auto found = std::ranges::find_if(
        items, [&](const Item& each) { return each.node ? each.path.ends_with(ending) : each.text == item; });
    if (found == items.end())
        Refuse(Handle(), "has no item \"" + std::string(item) + "\" among " + testing::PrintToString(Items()));
    return static_cast<int>(found - items.begin());
}

// Scrolls an item of a list or tree into view and gives the middle of its text.
POINT Window::Reveal(int index) const
{
    const WindowRef control = Usable();
    const HTREEITEM node = ReadItems(control).at(static_cast<std::size_t>(index)).node;
    if (!node)
    {
        RECT rect{};
        control.SendMessage(LB_SETTOPINDEX, index);
        control.SendMessage(LB_GETITEMRECT, index, &rect);
        return Middle(rect);
    }

    Perform([=] { control.SendMessage(TVM_ENSUREVISIBLE, 0, node); });
    union {
        HTREEITEM node;
        RECT rect;
    } query{node};
    control.SendMessage(TVM_GETITEMRECT, true, &query);
    return Middle(query.rect);
}

void Window::Select(std::string_view item) const
{
    Select(IndexOf(item));
}

void Window::Select(int index) const
{
    const HTREEITEM node = ReadItems(Usable()).at(static_cast<std::size_t>(index)).node;
    if (IsOfClass(Handle(), WC_LISTBOXA))
        return ClickAt(Reveal(index));

    Focus();
    if (node)
        Perform([node, tree = Usable()] { tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, node); });
    else
        Perform([index, combo = Usable()] { ChooseInCombo(combo, index); });
}

void Window::DoubleClick(std::string_view item) const
{
    Select(item);
    UseMouse(WM_LBUTTONDBLCLK, WM_LBUTTONUP, Reveal(IndexOf(item)));
}

void Window::RightClick(std::string_view item) const
{
    RightClickAt(Reveal(IndexOf(item)));
}

void Window::Close() const
{
    Perform([window = Usable()] { window.SendMessage(WM_SYSCOMMAND, SC_CLOSE); });
}

Window Window::Tabs() const
{
    return (*this)[kTabControl];
}

Texts Window::Pages() const
{
    return Tabs().Items();
}

std::string Window::PageCaption() const
{
    return Tabs().Selection().at(0);
}

Window Window::Page() const
{
    return Window(reinterpret_cast<HWND>(Existing().SendMessage(PSM_GETCURRENTPAGEHWND)));
}

void Window::SelectPage(std::string_view caption) const
{
    if (PageCaption() != caption)
        Perform([sheet = Usable(), index = Tabs().IndexOf(caption)] { sheet.SendMessage(PSM_SETCURSEL, index); });
}

HeldKey::HeldKey(UINT key) : m_key(key)
{
    SetHeld(key, true);
}

HeldKey::~HeldKey()
{
    SetHeld(m_key, false);
}

} // namespace test
