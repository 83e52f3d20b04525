#pragma once

#include "panel/BoxTestList.h"
#include "panel/PropPage.h"

/// The Test page: tests the chosen boxes in turn, one at each tick of a timer, and counts passes and errors.
///
/// Whatever changes the set of boxes, and leaving the page, stops the test first.
class CDlgTest : public CPropPage
{
public:
    explicit CDlgTest(CPropSheet& sheet);

    /// Scans afresh, which puts every box under test.
    void OnBoxListChanged(ScanRange range);

protected:
    bool OnInitDialog() override;
    bool OnFirstActivate() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnCommand(const Command& command) override;
    void OnTimer(UINT_PTR) override { OnTimerStep(); }

private:
    bool IsRunning() const { return m_currentBox != nullptr; }

    void OnStart();
    void OnStop();
    void OnReset() { ResetTest(); }
    void OnAdd();
    void OnRemove();
    void OnScanButton();
    void OnTimerStep();

    void ResetTest();
    void UpdateButtons() const;
    void ShowExecutedTests() const;
    void SetGauge(int position, int range, const CString& text) const;

    ThisBoxTable& m_table;
    CBoxTestList m_list;
    CThisBox* m_currentBox = nullptr; ///< The box of the next step; null while the test is stopped.
    std::uint32_t m_passes = 0;
    bool m_inStep = false;
};
