#pragma once

#include "framework/PropertyPage.h"

#include <vector>

/// A modal property sheet with the buttons OK, Cancel, Apply and Help. It does not own its pages.
class CPropertySheet : public CWnd
{
public:
    /// Without a parent, the sheet belongs to AfxGetDialogOwner().
    explicit CPropertySheet(CString caption, HWND parent = nullptr);

    /// Pages are added and removed while the sheet is not running.
    void AddPage(CPropertyPage& page);
    void RemovePage(const CPropertyPage& page);
    int GetPageCount() const;

    /// The page shown, or before the run the one that will be; null without pages.
    CPropertyPage* GetActivePage() const;

    /// Chooses the start page, or changes the page of a running sheet. False if there is no such page or the change
    /// is refused.
    bool SetActivePage(int index);

    /// Whether tabs that do not fit in one line are stacked (the default) or scroll. Takes effect when
    /// CPropertySheet::OnInitDialog runs.
    void EnableStackedTabs(bool stacked) { m_stackedTabs = stacked; }

    /// Runs the sheet and returns IDOK, IDCANCEL or the result given to EndDialog. All its windows are gone by then.
    /// Raises CResourceException if the sheet cannot be made, and any std::exception that left a handler meanwhile.
    INT_PTR DoModal();

    /// Ends the run after the message being handled, neither applying nor cancelling the pages.
    void EndDialog(INT_PTR result);

    WindowRef GetTabControl() const;

protected:
    /// The sheet's window exists. This one lays it out, and creates and activates the start page.
    virtual bool OnInitDialog();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// The close box counts as Cancel.
    void OnSysCommand(UINT id) override;

private:
    static LRESULT CALLBACK AttachOnCreation(int code, WPARAM wParam, LPARAM lParam) noexcept;

    void CreateSheet(HWND owner);
    bool FilterMessage(MSG& message) const;
    void EndIfClosed(INT_PTR result);

    static inline CPropertySheet* s_awaitingWindow = nullptr;

    CString m_caption;
    HWND m_parent;
    std::vector<CPropertyPage*> m_pages;
    int m_startPage = 0;
    bool m_stackedTabs = true;
    ModalLoop* m_loop = nullptr;
};
