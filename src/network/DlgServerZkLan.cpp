#include "network/DlgServerZkLan.h"

#include "base/DialogParsing.h"
#include "framework/WaitCursor.h"
#include "network/BlmFile.h"
#include "network/ZkLanSettings.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"
#include "ui/UfxDlgParse.h"
#include "ui/UfxErrorMessage.h"

namespace
{

constexpr int kClusterTabStops[] = {58};

} // namespace

CDlgServerZkLan::CDlgServerZkLan(CPropSheet& sheet) : CSettingsPage(IDD_ZKLAN_SERVER, sheet) {}

bool CDlgServerZkLan::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_blmFiles.SubclassDlgItem(IDC_BLM_LIST, *this);
    m_clusters.SubclassDlgItem(IDC_CLUSTER_LIST, *this);
    m_clusters.SetTabStops(kClusterTabStops);
    return false;
}

bool CDlgServerZkLan::OnCommand(const Command& command)
{
    if (OnListCommand(command))
        return true;

    if (command.Is(IDC_ZKLAN_ACTIVE) || command.Is(IDC_ACCESS_WDB) || command.Is(IDC_NO_BOX_PROGRAMMING) ||
        command.Is(IDC_ZKLAN_TIME_OUT, EN_CHANGE))
        OnOptionChanged();
    else if (command.Is(IDC_BLM_PATH, EN_UPDATE))
        UpdateTestButton();
    else if (command.Is(IDC_BLM_TEST) || command.Is(ID_BLM_PROPERTIES))
        TestBlmFile();
    else
        return CSettingsPage::OnCommand(command);
    return true;
}

void CDlgServerZkLan::OnContextMenu(WindowRef window, POINT point)
{
    if (window.GetSafeHwnd() != m_blmFiles.GetSafeHwnd())
        return CSettingsPage::OnContextMenu(window, point);

    CMenu menu = CMenu::CreatePopup();
    menu.AppendItem(ID_BLM_PROPERTIES, LoadResourceText(IDS_BLM_PROPERTIES));
    GetHelp().AddWhatsThis(menu, window);
    menu.TrackPopupMenu(point, *this);
}

void CDlgServerZkLan::LoadSettings()
{
    m_isWritable = IsWritable(zks::setting::kZkLan);
    EnableWritableControls();

    const ZkLanSwitches switches = LoadZkLanSwitches(GetSettings());
    CheckDlgButton(IDC_ZKLAN_ACTIVE, switches.isActive);
    CheckDlgButton(IDC_ACCESS_WDB, switches.accessWdb);
    CheckDlgButton(IDC_NO_BOX_PROGRAMMING, switches.noBoxProgramming);
    SetDlgItemText(IDC_ZKLAN_TIME_OUT, std::to_string(static_cast<std::int32_t>(LoadZkLanTimeOut(GetSettings()))));
    UpdateServerOptions();

    m_clusters.Load(GetSettings());
    m_blmFiles.Load(GetSettings());
    UpdateTestButton();
}

bool CDlgServerZkLan::SaveSettings()
{
    if (!m_isWritable)
        return true;

    // A time-out that is switched off is kept as it is stored, whatever the field holds.
    std::optional<std::uint32_t> timeOut;
    if (GetDlgItem(IDC_ZKLAN_TIME_OUT).IsWindowEnabled())
    {
        timeOut = ParseTimeOut();
        if (!timeOut)
            return false;
    }
    if (m_clusters.ReportRepeatedKey())
        return false;
    // A list that is refused once some settings are written would leave half of the page applied.
    m_blmFiles.CheckSave(GetSettings());
    m_clusters.CheckSave(GetSettings());

    m_blmFiles.Save(GetSettings());
    m_clusters.Save(GetSettings());
    SaveZkLanSwitches(GetSettings(), {.isActive = IsDlgButtonChecked(IDC_ZKLAN_ACTIVE),
                                      .accessWdb = IsDlgButtonChecked(IDC_ACCESS_WDB),
                                      .noBoxProgramming = IsDlgButtonChecked(IDC_NO_BOX_PROGRAMMING)});
    if (timeOut)
        SaveZkLanTimeOut(GetSettings(), *timeOut);
    return true;
}

bool CDlgServerZkLan::OnListCommand(const Command& command)
{
    if (!m_blmFiles.OnParentCommand(command) && !m_clusters.OnParentCommand(command))
        return false;

    if (m_blmFiles.IsModified() || m_clusters.IsModified())
        SetModified();
    return true;
}

void CDlgServerZkLan::OnOptionChanged() const
{
    // Filling in the time-out is no change.
    if (!IsLoaded())
        return;

    SetModified();
    UpdateServerOptions();
}

void CDlgServerZkLan::EnableWritableControls() const
{
    EnableControl(IDC_ZKLAN_ACTIVE, m_isWritable);
    EnableControls(*this, {IDC_CLUSTER_LIST, IDC_CLUSTER_CODE, IDC_CLUSTER_NAME},
                   m_isWritable && IsWritable(zks::setting::kClusters));
    EnableControls(*this, {IDC_BLM_LIST, IDC_BLM_PATH}, m_isWritable && IsWritable(zks::setting::kBlmFileList));
}

void CDlgServerZkLan::UpdateServerOptions() const
{
    EnableControls(
        *this,
        {IDC_ACCESS_WDB, IDC_NO_BOX_PROGRAMMING, IDC_ZKLAN_TIME_OUT_LABEL, IDC_ZKLAN_TIME_OUT, IDC_ZKLAN_TIME_OUT_UNIT},
        m_isWritable && IsDlgButtonChecked(IDC_ZKLAN_ACTIVE));
}

void CDlgServerZkLan::UpdateTestButton() const
{
    EnableControl(IDC_BLM_TEST,
                  m_isWritable && !dxs::DialogParsing(*this, IDC_BLM_PATH).AtEnd(dxs::ScanFlags::SkipBlanks));
}

void CDlgServerZkLan::TestBlmFile() const
{
    const bool isSound = ThisApp().ReportErrorsOf([this] {
        const CWaitCursor waitCursor;
        VerifyBlmFile(GetDlgItemText(IDC_BLM_PATH));
    });
    if (isSound)
        ShowNotice(IDS_NO_ERRORS_FOUND, MB_ICONINFORMATION);
}

std::optional<std::uint32_t> CDlgServerZkLan::ParseTimeOut() const
{
    try
    {
        return ParseZkLanTimeOut(GetDlgItemText(IDC_ZKLAN_TIME_OUT));
    }
    catch (CUfxException& error)
    {
        CUfxDlgParse(*this, IDC_ZKLAN_TIME_OUT).GetFieldLabel(error);
        UfxShowException(error);
        SelectField(*this, IDC_ZKLAN_TIME_OUT);
        return std::nullopt;
    }
}
