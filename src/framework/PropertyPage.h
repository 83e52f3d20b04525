#pragma once

#include "framework/Dialog.h"

#include <prsht.h>

/// One page of a CPropertySheet, titled with its template's caption. Its window is made when it is first shown.
///
/// The sheet's Help button and F1 reach the active page as the command ID_HELP. An exception from OnKillActive or
/// OnApply counts as a refusal, so that the user's input is still there after the report.
class CPropertyPage : public CDialog
{
public:
    explicit CPropertyPage(UINT templateId) : CDialog(templateId) {}

    /// The sheet's Apply button is enabled while any page is modified.
    void SetModified(bool modified = true) const;

protected:
    /// Called at each activation; false passes on to the next page.
    virtual bool OnSetActive();

    /// Called when the page is left and before the sheet is applied; false keeps the page active.
    virtual bool OnKillActive();

    /// Called for OK and Apply on every page that has a window; false keeps the sheet open and shows this page.
    /// This one calls OnOK and accepts.
    virtual bool OnApply();

    /// The place to write the page's settings; this one does nothing.
    void OnOK() override;

    /// The sheet is being cancelled; this one does nothing.
    void OnCancel() override;

    /// Handles nothing: OK and Cancel are the sheet's buttons.
    bool OnCommand(const Command& command) override;

    std::optional<LRESULT> OnNotify(NMHDR& header) override;

private:
    friend class CPropertySheet;

    static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    PROPSHEETPAGEA Describe();
    bool Agrees(bool (CPropertyPage::*question)());
};
