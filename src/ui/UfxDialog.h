#pragma once

#include "framework/Dialog.h"
#include "ui/UfxDlgHelp.h"

/// A dialog that answers F1, its Help button and right clicks with help. Its topic has the id of its template.
class CUfxDialog : public CDialog
{
public:
    explicit CUfxDialog(UINT templateId, HWND parent = nullptr) : CDialog(templateId, parent), m_help(*this, templateId)
    {
    }

protected:
    bool OnCommand(const Command& command) override;
    bool OnHelpInfo(const HELPINFO& info) override { return m_help.OnHelpInfo(info); }
    void OnContextMenu(WindowRef window, POINT point) override { m_help.OnContextMenu(window, point); }

private:
    CUfxDlgHelp m_help;
};

/// A modeless dialog that reports on running work, and whose window lives as long as the object.
class CUfxMonitorDialog : public CUfxDialog
{
public:
    explicit CUfxMonitorDialog(UINT templateId, HWND parent = nullptr);

    /// Paints the dialog at once, without taking the activation from the window that has it.
    void Show() const;
};
