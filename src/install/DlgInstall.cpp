#include "install/DlgInstall.h"

#include "framework/ScopeExit.h"
#include "framework/SystemPaths.h"
#include "framework/WaitCursor.h"
#include "install/DriverFiles.h"
#include "install/InstDlgSysInstall.h"
#include "install/PathSlctDlg.h"
#include "keyaccess/Port.h"
#include "panel/ThisApp.h"
#include "ui/UfxPath.h"
#include "ui/UfxWindow.h"

#include <algorithm>

namespace
{

constexpr const char* kPlugAndPlayPorts[] = {"USB", "PCCARD1", "PCCARD2", "PCCARD3", "PCCARD4", "PCCARD5", "PCCARD6"};

// A file that the restart deletes is as good as gone: only the user's check installs it again.
CString ItemText(const InstallComponent& component)
{
    if (!component.IsInstalled())
        return component.name;
    if (component.corrupt)
        return component.name + ", <file corrupt>";
    return component.name + ", Version " + FormatVersionText(component.installedVersion, true);
}

CString Kilobytes(std::uint64_t bytes)
{
    constexpr std::uint64_t kKilobyte = 1024;
    return Printf("%6llu K", bytes / kKilobyte);
}

std::uint64_t FreeSystemSpace()
{
    ULARGE_INTEGER free = {};
    ::GetDiskFreeSpaceExA(UfxGetSystemDir().c_str(), &free, nullptr, nullptr);
    return free.QuadPart;
}

/// The first Plug and Play port at which there is a box; null if there is none.
const char* FindOccupiedPort(zks::SubSystem& local)
{
    for (const char* name : kPlugAndPlayPorts)
    {
        if (std::ranges::none_of(local.EnumPorts(), [&](const CString& port) { return EqualsNoCase(port, name); }))
            continue;

        zks::Port port;
        port.SetSubSystem(&local);
        port.SetName(name);
        if (port.GetBoxCount() > 0)
            return name;
    }
    return nullptr;
}

/// False if the user gives up.
bool HaveBoxesRemoved()
{
    zks::SubSystem local;
    while (const char* port = FindOccupiedPort(local))
    {
        if (AfxMessageBox(dxs::StringOld::FromId(IDS_REMOVE_BOX, port), MB_OKCANCEL) != IDOK)
            return false;
    }
    return true;
}

} // namespace

void CInstallClickListBox::OnStateChanged(int index)
{
    m_page.OnComponentCheckChanged(index);
}

CDlgInstall::CDlgInstall(CPropSheet& sheet, CUfxOsVersion os)
    : CSettingsPage(IDD_INSTALL, sheet), m_manager(InstallUser::Interactive(), os), m_components(*this)
{
}

void CDlgInstall::OnComponentCheckChanged(int index)
{
    const bool isAdded = m_components.GetItemState(index) == CheckState::Checked &&
                         !m_startState.checked.contains(m_components.GetComponentId(index));
    if (isAdded && m_folder.GetWindowText().empty())
    {
        OnBrowse();
        if (m_folder.GetWindowText().empty())
            m_components.SetItemState(index, CheckState::Unchecked);
    }
    UpdateModified();
}

bool CDlgInstall::OnInitDialog()
{
    m_folder.SubclassDlgItem(IDC_INSTALL_FOLDER, *this);
    m_components.SubclassDlgItem(IDC_COMPONENT_LIST, *this);
    m_components.LoadStateBitmaps();
    return CSettingsPage::OnInitDialog();
}

bool CDlgInstall::OnCommand(const Command& command)
{
    if (m_running)
        return true;

    if (command.Is(IDC_COMPONENT_LIST, LBN_SELCHANGE))
        OnComponentSelChange();
    else if (command.Is(IDC_INSTALL_FOLDER, CBN_EDITCHANGE))
        UpdateModified();
    else if (command.Is(IDC_INSTALL_FOLDER, CBN_SELENDOK))
        OnFolderChange();
    else if (command.Is(IDC_INSTALL_BROWSE))
        OnBrowse();
    else if (command.Is(IDC_ACTIVATE_DRIVER))
        OnActivate();
    else if (command.Is(IDC_RESET_PLUG_AND_PLAY))
        OnPlugAndPlay();
    else
        return CSettingsPage::OnCommand(command);
    return true;
}

void CDlgInstall::LoadSettings()
{
    FillComponentList();
    // Without the remembered folders the page still installs.
    ThisApp().ReportErrorsOf([this] { m_folder.Load(zks::setting::kRecentInstallFolders); });

    const dxs::SystemInfo& system = ThisApp().GetSystemInfo();
    EnableControl(IDC_RESET_PLUG_AND_PLAY, !system.IsNT() || system.IsNT5OrLater());
}

bool CDlgInstall::SaveSettings()
{
    if (m_running)
        return false;
    const InstallPageState wanted = CaptureState();
    if (StatesEqual(wanted, m_startState))
        return true;

    const auto sourceFolder = ConfirmSourceFolder();
    if (!sourceFolder)
    {
        // Posted, because the refusal activates the page once more, which moves the focus.
        PostMessage(WM_NEXTDLGCTL, m_folder.GetSafeHwnd(), TRUE);
        m_folder.PostMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        return false;
    }

    RunChanges(wanted, *sourceFolder);
    ThisApp().ReportErrorsOf([this] {
        m_folder.AddToList();
        m_folder.Save();
    });
    m_folder.SetWindowText({});
    m_manager.AnnounceRestart();
    FillComponentList();
    return true;
}

void CDlgInstall::FillComponentList()
{
    m_manager.List();
    m_components.ResetContent();
    std::uint64_t spaceRequired = 0;
    for (const InstallComponent& component : m_manager.GetComponents())
    {
        if (!component.applicable)
            continue;
        const int index = m_components.AddItem(ItemText(component),
                                               component.IsInstalled() ? CheckState::Checked : CheckState::Unchecked);
        m_components.SetItemData(index, ToUnderlying(component.id));
        spaceRequired += component.size;
    }

    SetDlgItemText(IDC_SPACE_REQUIRED, Kilobytes(spaceRequired));
    SetDlgItemText(IDC_SPACE_AVAILABLE, Kilobytes(FreeSystemSpace()));
    SetDlgItemText(IDC_COMPONENT_DESCRIPTION, {});
    m_components.SetCurSel(0);
    OnComponentSelChange();
    m_startState = CaptureState();
}

InstallPageState CDlgInstall::CaptureState() const
{
    InstallPageState state = {.folder = m_folder.GetWindowText()};
    for (int index = 0; index < m_components.GetCount(); ++index)
    {
        if (m_components.GetItemState(index) == CheckState::Checked)
            state.checked.insert(m_components.GetComponentId(index));
    }
    return state;
}

bool CDlgInstall::StatesEqual(const InstallPageState& a, const InstallPageState& b)
{
    return a.folder == b.folder && a.checked == b.checked;
}

void CDlgInstall::OnComponentSelChange()
{
    const int index = m_components.GetCurSel();
    if (index == kNoItem)
    {
        // A system without components has no driver to activate.
        EnableDlgItem(*this, IDC_ACTIVATE_DRIVER, false, IDC_COMPONENT_LIST);
        return;
    }

    const InstallComponent& component = m_manager.GetComponent(m_components.GetComponentId(index));
    SetDlgItemText(IDC_COMPONENT_DESCRIPTION,
                   Printf("%s\n%s%llu Bytes.", component.description, LoadResourceText(IDS_FILE_SIZE), component.size));

    const bool canActivate = component.id == ComponentId::KernelDriver && component.IsInstalled();
    m_serviceInstalled = m_manager.QueryKernelDriverService();
    SetDlgItemText(IDC_ACTIVATE_DRIVER, LoadResourceText(m_serviceInstalled ? IDS_DEACTIVATE : IDS_ACTIVATE));
    EnableDlgItem(*this, IDC_ACTIVATE_DRIVER, canActivate, IDC_COMPONENT_LIST);
}

// The edit field gets a chosen entry's text only after the notification.
void CDlgInstall::OnFolderChange()
{
    if (const int entry = m_folder.GetCurSel(); entry != kNoItem)
        m_folder.SetWindowText(m_folder.GetLBText(entry));
    UpdateModified();
}

void CDlgInstall::OnBrowse()
{
    // The picker changes the host's current folder.
    const CString currentFolder = QueryText(::GetCurrentDirectoryA);
    const ScopeExit restore([&] { ::SetCurrentDirectoryA(currentFolder.c_str()); });

    CPathSlctDlg picker;
    if (picker.DoModal() == IDOK)
        m_folder.SetWindowText(picker.GetFolderPath());
    UpdateModified();
}

void CDlgInstall::OnActivate()
{
    std::optional<UfxServiceFlags> startType;
    if (!m_serviceInstalled)
    {
        CInstDlgSysInstall dialog;
        if (dialog.DoModal() != IDOK)
            return;
        startType = dialog.GetStartType();
    }

    const CWaitCursor waitCursor;
    ThisApp().UnloadApi();
    ThisApp().ReportErrorsOf([&] { m_manager.SetKernelDriverService(startType); });
    OnComponentSelChange();
}

void CDlgInstall::OnPlugAndPlay()
{
    if (AfxMessageBox(LoadResourceText(IDS_CONFIRM_PLUG_AND_PLAY_RESET), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;

    ThisApp().ReportErrorsOf([] {
        if (!HaveBoxesRemoved())
            return;
        try
        {
            CIfZkSys2().Register();
            AfxMessageBox(LoadResourceText(IDS_RESTART_FOR_DRIVER));
        }
        catch (const CInstallException& error)
        {
            AfxMessageBox(error.GetText(), MB_ICONSTOP);
        }
    });
}

std::optional<CString> CDlgInstall::ConfirmSourceFolder() const
{
    const CString text = m_folder.GetWindowText();
    const CString folder = text.empty() ? text : UfxMakeFullPath(text);
    while (!folder.empty() && !UfxFolderExists(folder))
    {
        const int answer = AfxMessageBox(LoadResourceText(IDS_FOLDER_MISSING), MB_ABORTRETRYIGNORE | MB_ICONSTOP);
        if (answer == IDIGNORE)
            return CString();
        if (answer != IDRETRY)
            return std::nullopt;
    }
    return folder;
}

void CDlgInstall::RunChanges(const InstallPageState& wanted, const CString& sourceFolder)
{
    const ScopedValue running(m_running, true);
    const CWaitCursor waitCursor;
    ThisApp().UnloadApi();
    m_manager.RunToEnd([&] {
        m_manager.Remove(
            [&](ComponentId id) { return m_startState.checked.contains(id) && !wanted.checked.contains(id); });
        if (!sourceFolder.empty())
            m_manager.Install(sourceFolder, [&](ComponentId id) { return wanted.checked.contains(id); });
    });
}
