#include "install/ports/DlgSetup.h"

#include "base/DialogParsing.h"
#include "framework/ScopeExit.h"
#include "keyaccess/CallZkModule.h"
#include "panel/ThisApp.h"
#include "resources/PortsIds.h"

#include <algorithm>

namespace
{

constexpr int kLongestTimeDelayText = 10;

std::optional<BusLocation> QueryDriver(const CString& name)
{
    if (!ThisApp().GetApiInfo().IsApiPresent())
        return std::nullopt;

    zks::api::PortHardwareRecord record;
    if (!ZkbQueryPort2(zks::api::kLocalHandle, zks::api::PortQuery::SystemDefault, zks::api::PortByName(name.c_str()),
                       &record, sizeof(record)))
        return std::nullopt;
    return BusLocation{record.address, record.busType, record.busNumber};
}

PortSystem& ThisPortSystem()
{
    static PortSystem system(ThisApp().GetSystemInfo().IsNT(), QueryDriver);
    return system;
}

/// Whether this computer's driver can wait for a busy port.
bool HasTimeDelay()
{
    const dxs::SystemInfo& system = ThisApp().GetSystemInfo();
    return system.IsNT() || (system.IsWin9x() && ThisApp().GetApiInfo().IsApiPresent());
}

// The delay is stored with the driver's settings, but is the business of whoever may configure the server.
bool MayChangeTimeDelay()
{
    return HasTimeDelay() && ThisApp().GetSettings().Select(zks::setting::kZkLan)->IsWritable();
}

// The driver keeps all its port values in one section.
SettingsSection PortSettings(ThisSettings& settings)
{
    return settings.Select(zks::setting::kPortClasses);
}

} // namespace

CDlgSetup::CDlgSetup(CPropSheet& sheet) : CSettingsPage(IDD_SETUP, sheet), m_editor(*this) {}

bool CDlgSetup::OnInitDialog()
{
    const ScopedValue busy(m_busy, true);
    m_editor.CreateControls();
    m_portList.SubclassDlgItem(IDC_PORT_LIST, *this);
    GetDlgItem(IDC_TIME_DELAY).SendMessage(EM_LIMITTEXT, kLongestTimeDelayText);
    return CSettingsPage::OnInitDialog();
}

bool CDlgSetup::OnSetActive()
{
    if (!CSettingsPage::OnSetActive())
        return false;

    if (HoldsSettings())
        UpdateControls(Refresh::Full);
    return true;
}

bool CDlgSetup::OnCommand(const Command& command)
{
    if (m_busy)
        return true;

    const ScopedValue busy(m_busy, true);
    return OnFieldCommand(command) || CSettingsPage::OnCommand(command);
}

void CDlgSetup::LoadSettings()
{
    UpdateControls(Refresh::Full);
    ReadSettings();
    for (const auto& port : m_ports->All())
        m_portList.AddString(port->GetName());

    m_selectedItems = {0};
    m_portList.SetSel(0, true);
    m_portList.SendMessage(LB_SETCARETINDEX, 0);
}

bool CDlgSetup::SaveSettings()
{
    const ScopedValue busy(m_busy, true);
    TakePendingEdits();
    // What was written before an error is in force all the same.
    const bool isWritten = ThisApp().ReportErrorsOf([this] { WriteSettings(); });
    NotifyDriver();
    if (isWritten)
        SnapshotPorts();
    UpdateControls(Refresh::Values);
    return isWritten;
}

void CDlgSetup::ReadSettings()
{
    m_ports.reset();
    m_snapshot.clear();
    DriverPorts ports(m_editor.GetParallelCaptions(), m_editor.GetSerialCaptions(), ThisPortSystem());
    ports.Read(PortSettings(GetSettings()));
    m_ports = std::make_unique<DriverPorts>(std::move(ports));

    if (HasTimeDelay())
    {
        // Applying the sheet replaces a value that cannot be read.
        m_timeDelay = m_timeDelaySnapshot = kDefaultTimeDelay;
        const ScopeExit show([this] { m_timeDelayText = FormatAcquireWait(m_timeDelay); });
        m_timeDelay = ReadTimeDelay(GetSettings().Select(zks::setting::kAcquireWait));
    }
    m_delayFactor = ReadDelayFactor(GetSettings().Select(zks::setting::kDelayFactor));
    m_delayFactorChanged = false;
    SnapshotPorts();
}

void CDlgSetup::WriteSettings()
{
    m_ports->Write(PortSettings(GetSettings()));
    if (MayChangeTimeDelay())
        WriteTimeDelay(GetSettings().Select(zks::setting::kAcquireWait), m_timeDelay);
    if (m_delayFactorChanged)
        WriteDelayFactor(GetSettings().Select(zks::setting::kDelayFactor), m_delayFactor);
    m_delayFactorChanged = false;
}

void CDlgSetup::NotifyDriver()
{
    if (!ThisApp().GetApiInfo().IsApiPresent())
        return;

    ThisApp().ReportErrorsOf([] { zks::SubSystem().ControlSystem(zks::api::kControlReloadSettings); });
    ThisApp().GetBoxTable().FreeBoxes();
}

void CDlgSetup::SnapshotPorts()
{
    m_snapshot.clear();
    for (const auto& port : m_ports->All())
    {
        port->ResolveSystemDefault();
        m_snapshot.push_back(port->Clone());
    }
    m_timeDelaySnapshot = m_timeDelay;
}

bool CDlgSetup::IsModified() const
{
    const auto equal = [](const auto& port, const auto& saved) { return port->IsEqual(*saved); };
    return m_delayFactorChanged || m_timeDelay != m_timeDelaySnapshot ||
           (!m_snapshot.empty() && !std::ranges::equal(m_ports->All(), m_snapshot, equal));
}

bool CDlgSetup::OnFieldCommand(const Command& command)
{
    const bool isLeaving = command.code == EN_KILLFOCUS || command.Is(IDC_PORT_ADDRESS, CBN_KILLFOCUS);
    if (isLeaving && IsBeingCancelled())
        return true;

    if (!m_selectedItems.empty() && m_editor.OnCommand(command, GetSelection()))
        UpdateControls(Refresh::Values);
    else if (command.Is(IDC_PORT_LIST, LBN_SELCHANGE))
        OnPortSelChange();
    else if (command.Is(IDC_TIME_DELAY, EN_KILLFOCUS))
        OnTimeDelayKillFocus();
    else if (command.Is(IDC_DELAY_FACTOR, EN_KILLFOCUS))
        OnDelayFactorKillFocus();
    else if (command.Is(IDC_TIME_DELAY, EN_CHANGE))
        OnTimeDelayChange();
    else if (command.Is(IDC_DELAY_FACTOR, EN_CHANGE))
        OnDelayFactorChange();
    else if (command.Is(IDC_PORT_ADDRESS, CBN_EDITCHANGE) || command.Is(IDC_PORT_ADDRESS, CBN_SELCHANGE))
        OnAddressEditChange();
    else
        return false;
    return true;
}

void CDlgSetup::OnAddressEditChange()
{
    SetModified();
}

void CDlgSetup::OnTimeDelayChange()
{
    m_timeDelayEdited = true;
    SetModified();
}

void CDlgSetup::OnDelayFactorChange()
{
    m_delayFactorEdited = true;
    SetModified();
}

void CDlgSetup::OnPortSelChange()
{
    if (m_selectedItems.empty())
        return;

    // At least one port is always selected.
    if (m_portList.GetSelItems().empty())
        m_portList.SetSel(m_selectedItems.back(), true);

    if (auto items = m_portList.GetSelItems(); items != m_selectedItems)
    {
        m_selectedItems = std::move(items);
        UpdateControls(Refresh::Full);
    }
}

void CDlgSetup::OnTimeDelayKillFocus()
{
    if (!m_timeDelayEdited || !HasTimeDelay())
        return;

    // A text that is refused stays in the field, and is scanned again when the user next leaves it.
    m_timeDelayText = GetDlgItemText(IDC_TIME_DELAY);
    ThisApp().ReportErrorsOf([this] {
        dxs::DialogParsing scanner(*this, IDC_TIME_DELAY);
        m_timeDelay = ParseAcquireWait(scanner);
        m_timeDelayText = FormatAcquireWait(m_timeDelay);
        m_timeDelayEdited = false;
        UpdateControls(Refresh::Values);
    });
}

void CDlgSetup::OnDelayFactorKillFocus()
{
    if (!std::exchange(m_delayFactorEdited, false))
        return;

    ThisApp().ReportErrorsOf([this] {
        dxs::DialogParsing scanner(*this, IDC_DELAY_FACTOR);
        const CString factor =
            std::to_string(scanner.ScanFixedPoint(dxs::ScanFlags::SkipBlanks, dxs::Parsing::kNoMaximum, 0));
        if (std::exchange(m_delayFactor, factor) != factor)
            m_delayFactorChanged = true;
    });
}

// A bad text must not stand between the user and Cancel.
bool CDlgSetup::IsBeingCancelled() const
{
    return m_cancelled || GetParent().GetDlgItem(IDCANCEL).HasFocus();
}

// Enter applies the sheet while the focus is still in the field.
void CDlgSetup::TakePendingEdits()
{
    if (!m_selectedItems.empty())
        m_editor.OnCommand({IDC_PORT_ADDRESS, CBN_KILLFOCUS}, GetSelection());
    OnDelayFactorKillFocus();
    OnTimeDelayKillFocus();

    m_timeDelayText = FormatAcquireWait(m_timeDelay);
    m_timeDelayEdited = false;
}

std::vector<PortEditor::SelectedPort> CDlgSetup::GetSelection() const
{
    std::vector<PortEditor::SelectedPort> selection;
    selection.reserve(m_selectedItems.size());
    for (const int item : m_selectedItems)
        selection.push_back({m_ports->All()[item].get(), m_snapshot[item].get()});
    return selection;
}

void CDlgSetup::UpdateControls(Refresh kind)
{
    const ScopedValue busy(m_busy, true);
    m_editor.Show(GetSelection(), kind, PortSettings(GetSettings())->IsWritable());

    const ControlState ifShown = MayChangeTimeDelay() ? ControlState::Enabled : ControlState::Disabled;
    ApplyControlState(GetDlgItem(IDC_TIME_DELAY), HasTimeDelay() ? ifShown : ControlState::Hidden);
    ShowText(GetDlgItem(IDC_TIME_DELAY), m_timeDelayText);
    ShowText(GetDlgItem(IDC_DELAY_FACTOR), m_delayFactor);
    SetModified(IsModified());
}
