#pragma once

#include "panel/PropPage.h"
#include "panel/ThisBoxTable.h"

class BoxWnd;

/// The Contents page: the box tree, and the entries of one box.
class CDlgList : public CPropPage
{
public:
    explicit CDlgList(CPropSheet& sheet);

    /// Shows a box, a placeholder or (null) nothing, and selects its node.
    void ShowBox(CThisBox* box);

    /// Scans afresh, then shows the box that was shown before, or the nearest one.
    void Scan(ScanRange range);

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnCommand(const Command& command) override;

private:
    BoxWnd& View() const;
    void OnRefreshShown();
    void OnScanButton();
    void Navigate(UINT buttonId);
    void UpdateNavigation(const CThisBox* box) const;
    CThisBox* FindRememberedBox() const;

    int m_shownIndex = 0;
    std::int32_t m_shownPortNumber = 0;
};

/// The address of a port as the status line shows it, such as "ISA[0]:0x0378 "; empty when it is unknown.
CString FormatPortAddress(const zks::PortHardware& hardware);
