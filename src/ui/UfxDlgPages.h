#pragma once

#include "framework/WindowRef.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

/// Lets a dialog show one of several sets of controls in a fixed place, without child dialogs.
///
/// The place, a slot, is marked by a placeholder control in the dialog's template. Each set, a page, has a template of
/// its own, whose controls become children of the dialog itself and stay hidden and disabled while their page is not
/// shown. A control whose id the dialog already has is not made again but shared.
class CUfxDlgPages
{
public:
    struct PageSpec
    {
        UINT number;
        UINT placeholderId;
        UINT templateId; ///< 0 for a page without controls
    };

    /// `owner` must outlive the object; it needs its window only from AddPage on.
    explicit CUfxDlgPages(const WindowRef& owner) : m_owner(owner) {}
    explicit CUfxDlgPages(WindowRef&&) = delete;

    /// The first page of a slot destroys the placeholder. A page replaces the slot's earlier one of that number, and
    /// the slot then shows none. Raises as LoadDialogItems does, and CResourceException if the placeholder is missing
    /// or a control cannot be made.
    void AddPage(UINT number, UINT placeholderId, UINT templateId);
    void AddPages(std::span<const PageSpec> pages);

    /// Shows the page of that number in every slot that has one. Its controls are visible and enabled as they were
    /// when it was last shown.
    void ShowPage(UINT number);

    /// Enables or disables all controls of the page that the slot shows.
    void EnableSlot(UINT placeholderId, bool enable);

    /// Forgets all slots and pages. The controls belong to the dialog and stay as they are.
    void RemoveAll();

private:
    struct Control
    {
        WindowRef window;
        POINT position;
        bool visible;
        bool enabled;
    };
    using Page = std::vector<Control>;

    struct Slot
    {
        HWND predecessor; ///< in the Z order; null at the top
        POINT origin;
        std::map<UINT, Page> pages;
        std::optional<UINT> shown;
    };

    Slot& ProvideSlot(UINT placeholderId);
    Page CreateControls(UINT templateId, POINT origin) const;
    static void ShowInSlot(Slot& slot, UINT number);
    static void HideSlot(Slot& slot, const Page& next);

    const WindowRef& m_owner;
    std::map<UINT, Slot> m_slots;
};
