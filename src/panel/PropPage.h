#pragma once

#include "framework/PropertyPage.h"
#include "panel/DialogHelp.h"

class CPropSheet;

/// The base of every page: help, the first activation and the first focus.
///
/// A page that shows settings is a CSettingsPage, which reads them and writes them. A std::exception that leaves one of
/// its handlers ends the sheet, and with it the unapplied edits of all pages.
class CPropPage : public CPropertyPage
{
public:
    CPropPage(UINT dialogId, CPropSheet& sheet);

    DialogHelp& GetHelp() { return m_help; }

protected:
    CPropSheet& GetSheet() const { return m_sheet; }

    /// An override calls this first, and refuses when this does.
    bool OnSetActive() override;

    /// Called at each activation, before the page is shown, and true only the first time. An override calls this
    /// first and does its one-time work when the answer is true.
    virtual bool OnFirstActivate();

    /// The next time that the page gets the focus, it hands it to this control.
    void SetFirstFocus(UINT controlId) { m_firstFocus = GetDlgItem(controlId); }

    void OnSetFocus() override;
    bool OnCommand(const Command& command) override;
    bool OnHelpInfo(const HELPINFO& info) override { return m_help.OnHelpInfo(info); }
    void OnContextMenu(WindowRef window, POINT point) override;

private:
    CPropSheet& m_sheet;
    bool m_activated = false;
    WindowRef m_firstFocus;
    DialogHelp m_help;
};
