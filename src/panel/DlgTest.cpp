#include "panel/DlgTest.h"

#include "framework/ScopeExit.h"
#include "panel/PropSheet.h"
#include "panel/ThisApp.h"
#include "resources/PanelIds.h"
#include "ui/UfxTextGaugeWnd.h"
#include "ui/UfxWindow.h"

namespace
{

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kStepIntervalMs = 100;

} // namespace

CDlgTest::CDlgTest(CPropSheet& sheet) : CPropPage(IDD_TEST, sheet), m_table(ThisApp().GetBoxTable()), m_list(m_table) {}

void CDlgTest::OnBoxListChanged(ScanRange range)
{
    OnStop();
    m_table.FreeBoxes();
    GetSheet().GetBoxTree().Fill(range);
    ResetTest();
}

bool CDlgTest::OnInitDialog()
{
    CPropPage::OnInitDialog();
    SetFirstFocus(IDC_TEST_START);
    return false;
}

bool CDlgTest::OnFirstActivate()
{
    if (!CPropPage::OnFirstActivate())
        return false;

    m_list.SubclassDlgItem(IDC_TEST_LIST, *this);
    ResetTest();
    return true;
}

bool CDlgTest::OnSetActive()
{
    if (!CPropPage::OnSetActive())
        return false;

    GetSheet().AttachBoxTree(*this, {.scanAsked = [this](ScanRange range) { OnBoxListChanged(range); }});
    if (m_list.IsCurrent())
        UpdateButtons();
    else
        ResetTest();
    return true;
}

bool CDlgTest::OnKillActive()
{
    if (!CPropPage::OnKillActive())
        return false;

    OnStop();
    return true;
}

bool CDlgTest::OnCommand(const Command& command)
{
    if (command.Is(IDC_TEST_START))
        OnStart();
    else if (command.Is(IDC_TEST_STOP))
        OnStop();
    else if (command.Is(IDC_TEST_RESET))
        OnReset();
    else if (command.Is(IDC_TEST_ADD))
        OnAdd();
    else if (command.Is(IDC_TEST_REMOVE))
        OnRemove();
    else if (command.Is(IDC_SCAN_PORTS))
        OnScanButton();
    else
        return CPropPage::OnCommand(command);
    return true;
}

void CDlgTest::OnStart()
{
    CThisBox* const first = m_table.FirstBoxWithFlags(BoxSelection::Test);
    if (IsRunning() || !first)
        return;
    if (!::SetTimer(*this, kTimerId, kStepIntervalMs, nullptr))
        throw CMemoryException();

    m_currentBox = first;
    UpdateButtons();
    OnTimerStep();
}

void CDlgTest::OnStop()
{
    if (!IsRunning())
        return;

    ::KillTimer(*this, kTimerId);
    m_currentBox = nullptr;
    UpdateButtons();
}

void CDlgTest::OnAdd()
{
    OnStop();
    GetSheet().MarkSelectedBoxes(BoxSelection::Test, BoxSelection::None);
    ResetTest();
}

void CDlgTest::OnRemove()
{
    if (m_list.DeselectChosenLines())
        ResetTest();
}

void CDlgTest::OnScanButton()
{
    OnBoxListChanged(ScanRangeOfKeyboard());
}

void CDlgTest::OnTimerStep()
{
    if (!IsRunning() || m_inStep)
        return;
    // The host can call an export that empties the table.
    if (!m_list.IsCurrent())
    {
        ResetTest();
        return;
    }

    const ScopedValue inStep(m_inStep, true);
    CThisBox& box = *m_currentBox;
    SetGauge(box.GetTestLine() + 1, m_list.GetCount(),
             dxs::StringOld::FromId(IDS_TEST_GAUGE, box.GetThisPort().GetName(), box.GetIndex() + 1));

    constexpr bool kHighBit = false;
    if (box.Test(m_passes + 1, kHighBit) == zks::BoxTestResult::Failed)
    {
        box.CountError();
        ::MessageBeep(MB_OK);
        m_list.UpdateLine(box);
    }

    m_currentBox = box.NextWithFlags(BoxSelection::Test);
    if (!m_currentBox)
    {
        m_currentBox = m_table.FirstBoxWithFlags(BoxSelection::Test);
        ++m_passes;
        ShowExecutedTests();
    }
}

void CDlgTest::ResetTest()
{
    OnStop();
    m_passes = 0;
    ShowExecutedTests();
    m_list.Fill();
    UpdateButtons();
}

void CDlgTest::UpdateButtons() const
{
    const bool canStart = !IsRunning() && m_table.FirstBoxWithFlags(BoxSelection::Test);

    // A button can only take over the focus once it is enabled.
    if (IsRunning())
        EnableControl(IDC_TEST_STOP, true);
    EnableDlgItem(*this, IDC_TEST_START, canStart, IDC_TEST_STOP);
    EnableDlgItem(*this, IDC_TEST_STOP, IsRunning(), IDC_TEST_START);

    if (!IsRunning())
        SetGauge(0, 0, {});
    SetDefID(IsRunning() ? IDC_TEST_STOP : IDC_TEST_START);
}

void CDlgTest::ShowExecutedTests() const
{
    SetDlgItemText(IDC_TEST_PASSES, dxs::StringOld::FromId(IDS_EXECUTED_TESTS, m_passes));
}

void CDlgTest::SetGauge(int position, int range, const CString& text) const
{
    if (auto* gauge = dynamic_cast<CUfxTextGaugeWnd*>(FromHandle(GetDlgItem(IDC_TEST_GAUGE))))
        gauge->SetPos(position, range, text);
}
