#include "ui/UfxDlgPages.h"

#include "framework/Exception.h"
#include "framework/Resources.h"
#include "ui/DialogTemplate.h"

#include <algorithm>

namespace
{

bool NeedsClientEdge(const DialogItem& item)
{
    const bool isField = EqualsNoCase(item.className, "Edit") || EqualsNoCase(item.className, "ListBox");
    return (isField && (item.style & WS_BORDER)) || EqualsNoCase(item.className, "ComboBox");
}

WindowRef CreateHiddenControl(const WindowRef& dialog, const DialogItem& item, const RECT& rect)
{
    DWORD style = (item.style & ~WS_VISIBLE) | WS_CHILD | WS_DISABLED;
    DWORD exStyle = item.exStyle;
    if (NeedsClientEdge(item))
    {
        // The edge replaces the border, as it does for the dialog's own controls.
        style &= ~WS_BORDER;
        exStyle |= WS_EX_CLIENTEDGE;
    }

    const WindowRef control(::CreateWindowExA(
        exStyle, item.className.c_str(), item.title.c_str(), style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, dialog, reinterpret_cast<HMENU>(UINT_PTR{item.id}), AfxGetInstanceHandle(), nullptr));
    if (!control)
        throw CResourceException();
    control.SendMessage(WM_SETFONT, dialog.GetFont());
    return control;
}

WindowRef ProvideControl(const WindowRef& dialog, const DialogItem& item, const RECT& rect)
{
    const WindowRef shared = IsStaticId(item.id) ? WindowRef() : dialog.GetDlgItem(item.id);
    return shared ? shared : CreateHiddenControl(dialog, item, rect);
}

} // namespace

void CUfxDlgPages::AddPage(UINT number, UINT placeholderId, UINT templateId)
{
    Slot& slot = ProvideSlot(placeholderId);
    Page page = CreateControls(templateId, slot.origin);
    if (slot.pages.contains(number))
        HideSlot(slot, {});
    slot.pages[number] = std::move(page);
}

void CUfxDlgPages::AddPages(std::span<const PageSpec> pages)
{
    for (const PageSpec& page : pages)
        AddPage(page.number, page.placeholderId, page.templateId);
}

void CUfxDlgPages::ShowPage(UINT number)
{
    for (auto& [id, slot] : m_slots)
    {
        if (slot.pages.contains(number) && slot.shown != number)
            ShowInSlot(slot, number);
    }
}

void CUfxDlgPages::EnableSlot(UINT placeholderId, bool enable)
{
    const auto found = m_slots.find(placeholderId);
    if (found == m_slots.end())
        return;
    const Slot& slot = found->second;
    if (!slot.shown)
        return;
    for (const Control& control : slot.pages.at(*slot.shown))
        control.window.EnableWindow(enable);
}

void CUfxDlgPages::RemoveAll()
{
    m_slots.clear();
}

CUfxDlgPages::Slot& CUfxDlgPages::ProvideSlot(UINT placeholderId)
{
    if (const auto found = m_slots.find(placeholderId); found != m_slots.end())
        return found->second;

    const WindowRef placeholder = m_owner.GetDlgItem(placeholderId);
    if (!placeholder)
        throw CResourceException();
    const HWND predecessor = placeholder.GetWindow(GW_HWNDPREV);
    const RECT place = m_owner.ScreenToClient(placeholder.GetWindowRect());

    for (auto& [id, other] : m_slots)
    {
        if (other.predecessor == placeholder)
            other.predecessor = predecessor;
    }
    ::DestroyWindow(placeholder);
    return m_slots[placeholderId] = {.predecessor = predecessor, .origin = {place.left, place.top}};
}

CUfxDlgPages::Page CUfxDlgPages::CreateControls(UINT templateId, POINT origin) const
{
    Page page;
    if (templateId == 0)
        return page;
    for (const DialogItem& item : LoadDialogItems(templateId))
    {
        RECT rect = item.rect;
        ::MapDialogRect(m_owner, &rect);
        ::OffsetRect(&rect, origin.x, origin.y);
        page.push_back({
            .window = ProvideControl(m_owner, item, rect),
            .position = {rect.left, rect.top},
            .visible = (item.style & WS_VISIBLE) != 0,
            .enabled = (item.style & WS_DISABLED) == 0,
        });
    }
    return page;
}

void CUfxDlgPages::ShowInSlot(Slot& slot, UINT number)
{
    const Page& page = slot.pages.at(number);
    HideSlot(slot, page);

    HWND previous = slot.predecessor;
    for (const Control& control : page)
    {
        if (control.enabled)
            control.window.EnableWindow(true);
        ::SetWindowPos(control.window, previous, control.position.x, control.position.y, 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE);
        if (control.visible)
            control.window.ShowWindow(SW_SHOWNA);
        previous = control.window;
    }
    slot.shown = number;
}

void CUfxDlgPages::HideSlot(Slot& slot, const Page& next)
{
    if (!slot.shown)
        return;
    for (Control& control : slot.pages.at(*slot.shown))
    {
        const HWND window = control.window;
        if (std::ranges::any_of(next, [window](const Control& other) { return other.window == window; }))
            continue;

        // By the style, because the dialog itself may still be hidden.
        control.visible = (control.window.GetStyle() & WS_VISIBLE) != 0;
        control.enabled = control.window.IsWindowEnabled();
        control.window.ShowWindow(SW_HIDE);
        control.window.EnableWindow(false);
        control.window.PlaceAfter(HWND_BOTTOM);
    }
    slot.shown.reset();
}
