#include "diagnosis/DlgDiagnosis.h"

#include "diagnosis/DiagnosisEvents.h"
#include "diagnosis/SystemReport.h"
#include "framework/FileDialog.h"
#include "framework/WaitCursor.h"
#include "keyaccess/Setting.h"
#include "panel/ThisApp.h"
#include "resources/DiagnosisIds.h"
#include "ui/UfxWindow.h"

#include <commdlg.h>

#include <array>

namespace
{

constexpr std::array<int, 2> kTabStops = {24, 74};
constexpr char kExtension[] = "dxc";

using zks::setting::kDiagnosis;

bool IsRecordingStored(const SettingsSection& settings)
{
    return zks::TryReadText(settings, kDiagnosis).value_or("0") != "0";
}

} // namespace

CDlgDiagnosis::CDlgDiagnosis(CPropSheet& sheet) : CSettingsPage(IDD_DIAGNOSIS, sheet) {}

bool CDlgDiagnosis::OnInitDialog()
{
    const WindowRef view = GetDlgItem(IDC_DIAGNOSIS_EVENTS);
    view.SendMessage(EM_SETTABSTOPS, kTabStops.size(), kTabStops.data());
    view.SendMessage(EM_LIMITTEXT, 0);
    SetFirstFocus(IDC_DIAGNOSIS_UPDATE);
    return false;
}

bool CDlgDiagnosis::OnSetActive()
{
    if (!CSettingsPage::OnSetActive())
        return false;

    // The report stays within reach: without a driver it is needed most. The Install page may add or remove the
    // driver, and with it the section of its switch, while the sheet is open, so each activation settles both anew.
    const bool hasDriver = ThisApp().GetApiInfo().IsApiPresent();
    EnableDlgItem(*this, IDC_DIAGNOSIS_ACTIVE, hasDriver && IsWritable(kDiagnosis), kPreviousControl);
    for (const UINT button : {IDC_DIAGNOSIS_NEW, IDC_DIAGNOSIS_SAVE, IDC_DIAGNOSIS_UPDATE})
        EnableDlgItem(*this, button, hasDriver, kPreviousControl);
    if (!hasDriver)
    {
        SetDlgItemText(IDC_DIAGNOSIS_EVENTS, {});
        return true;
    }

    ThisApp().ReportErrorsOf([this] {
        ThisApp().GetSubSystem().SetDiagnosis(IsSelected());
        OnUpdate();
    });
    GetDlgItem(IDC_DIAGNOSIS_UPDATE).SetFocus();
    return true;
}

bool CDlgDiagnosis::OnCommand(const Command& command)
{
    static constexpr std::pair<UINT, void (CDlgDiagnosis::*)()> kButtons[] = {
        {IDC_DIAGNOSIS_ACTIVE, &CDlgDiagnosis::OnActive}, {IDC_DIAGNOSIS_NEW, &CDlgDiagnosis::OnNew},
        {IDC_DIAGNOSIS_UPDATE, &CDlgDiagnosis::OnUpdate}, {IDC_DIAGNOSIS_SAVE, &CDlgDiagnosis::OnSaveAs},
        {IDC_DIAGNOSIS_REPORT, &CDlgDiagnosis::OnReport},
    };
    for (const auto& [id, handler] : kButtons)
    {
        if (command.Is(id))
        {
            ThisApp().ReportErrorsOf(std::bind_front(handler, this));
            return true;
        }
    }
    return CSettingsPage::OnCommand(command);
}

void CDlgDiagnosis::LoadSettings()
{
    m_stored = IsRecordingStored(GetSettings().Select(kDiagnosis));
    CheckDlgButton(IDC_DIAGNOSIS_ACTIVE, m_stored);
}

bool CDlgDiagnosis::SaveSettings()
{
    if (IsSelected() != m_stored)
    {
        zks::WriteText(GetSettings().Select(kDiagnosis), kDiagnosis, IsSelected() ? "1" : "0");
        m_stored = IsSelected();
    }
    return true;
}

bool CDlgDiagnosis::IsSelected() const
{
    return IsDlgButtonChecked(IDC_DIAGNOSIS_ACTIVE);
}

void CDlgDiagnosis::OnActive()
{
    SetModified(IsSelected() != m_stored);
    ThisApp().GetSubSystem().SetDiagnosis(IsSelected());
}

void CDlgDiagnosis::OnNew()
{
    ThisApp().GetSubSystem().ClearDiagnosis();
    OnUpdate();
}

void CDlgDiagnosis::OnUpdate()
{
    const CWaitCursor waitCursor;
    const CString text = FormatEventView(ThisApp().GetSubSystem().ReadDiagnosisLines(false));
    const WindowRef view = GetDlgItem(IDC_DIAGNOSIS_EVENTS);
    view.SetWindowText(text);
    view.SendMessage(EM_SETSEL, text.size(), text.size());
    view.SendMessage(EM_SCROLLCARET);
}

void CDlgDiagnosis::OnSaveAs()
{
    CFileDialog dialog({.mode = CFileDialog::Mode::Save,
                        .defaultExtension = kExtension,
                        .fileName = "DaraDiv.dxc",
                        .flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        .filter = LoadResourceText(IDS_DIAGNOSIS_FILTER),
                        .title = LoadResourceText(IDS_DIAGNOSIS_SAVE_TITLE)});
    if (dialog.DoModal() != IDOK)
        return;

    // Not the application's subsystem, which may remember the ports and the version of a driver since replaced.
    const CWaitCursor waitCursor;
    CThisSubSystem driver;
    SaveDiagnosisFile(driver, dialog.GetPathName());
}

void CDlgDiagnosis::OnReport()
{
    CFileDialog dialog({.mode = CFileDialog::Mode::Save,
                        .defaultExtension = kExtension,
                        .fileName = "zkreport.dxc",
                        .flags = OFN_OVERWRITEPROMPT,
                        .filter = LoadResourceText(IDS_REPORT_FILTER)});
    if (dialog.DoModal() != IDOK)
        return;

    const CWaitCursor waitCursor;
    WriteSystemReport(dialog.GetPathName(), ThisApp().GetSettings(), ThisApp().GetSystemInfo());
}
