#pragma once

#include "framework/Menu.h"
#include "ui/UfxDlgHelp.h"

/// The help of one page. Unlike a dialog's, it can join a control's own context menu, and its engine, which all pages
/// share, is freed with them.
class DialogHelp : public CUfxDlgHelp
{
public:
    using CUfxDlgHelp::CUfxDlgHelp;
    ~DialogHelp() override;

    /// Appends "What's This?" about `control` to a menu that is about to be shown. The page offers no second menu for
    /// the same click.
    void AddWhatsThis(CMenu& menu, WindowRef control);

    /// Carries out "What's This?".
    void OnContextHelp();

    void OnContextMenu(WindowRef window, POINT point) override;

protected:
    bool TakesPrecedence(WindowRef control) const override { return HasId(control); }
    void ShowHelp(HWND window, DWORD_PTR data, UINT command) override;

private:
    bool m_ownMenuShown = false;
};
