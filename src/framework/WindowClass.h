#pragma once

#include "framework/Wnd.h"

#include <concepts>
#include <memory>

/// Window classes that dialog templates can name. Each window of such a class gets an object of its own, which lives
/// exactly as long as the window and is found with CWnd::FromHandle.
class WindowClass
{
public:
    /// Registers a class with the arrow cursor; true also if this module has done so before. `style` holds CS_ flags.
    /// The class takes over the `background` brush.
    template <std::derived_from<CWnd> Wnd>
    [[nodiscard]] static bool Register(const char* name, UINT style, UniqueBrush background = {})
    {
        return Register(name, style, std::move(background), &FirstMessage<Wnd>);
    }

    /// Unregisters every class, so that none points into an unloaded DLL. AfxDllMain does that.
    static void UnregisterAll();

private:
    using Factory = std::unique_ptr<CWnd> (*)();

    template <typename Wnd>
    static LRESULT CALLBACK FirstMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
    {
        const Factory make = []() -> std::unique_ptr<CWnd> { return std::make_unique<Wnd>(); };
        return AttachNewObject(make, {window, message, wParam, lParam, 0, {}});
    }

    static bool Register(const char* name, UINT style, UniqueBrush background, WNDPROC procedure);
    static LRESULT AttachNewObject(Factory make, const MSG& message) noexcept;
};
