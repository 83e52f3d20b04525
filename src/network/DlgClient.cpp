#include "network/DlgClient.h"

#include "keyaccess/SubSystem.h"
#include "network/PageControls.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"
#include "ui/UfxDlgParse.h"

namespace
{

constexpr int kApplicationTabStops[] = {81};
constexpr int kUserScopeItem = 0;
constexpr int kMachineScopeItem = 1;
/// The port of the Default button, which also stands in for a stored one that cannot be read.
constexpr std::uint32_t kDefaultIpPort = 22347;

void ShowOnButtons(WindowRef page, std::initializer_list<UINT> ids, const UniqueBitmap& picture)
{
    for (const UINT id : ids)
        page.GetDlgItem(id).SendMessage(BM_SETIMAGE, IMAGE_BITMAP, picture.Get());
}

// The settings are stored by now, so an error is no reason to keep the sheet open.
void MakeDriverReloadSettings()
{
    ThisApp().ReportErrorsOf([] {
        if (ThisApp().GetApiInfo().IsApiPresent())
            zks::SubSystem().ControlSystem(zks::api::kControlReloadSettings);
    });
}

} // namespace

CDlgClient::CDlgClient(CPropSheet& sheet)
    : CSettingsPage(IDD_NETWORK, sheet), m_accessOrder(*this, GetSettings()), m_servers(GetSettings()),
      m_applications(GetSettings())
{
}

bool CDlgClient::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_accessOrder.SubclassDlgItem(IDC_ORDER_LIST, *this);
    m_accessOrder.LoadStateBitmaps();
    m_servers.SubclassDlgItem(IDC_SEARCH_LIST, *this);
    m_applications.SubclassDlgItem(IDC_ZKNET_LIST, *this);
    m_applications.SetTabStops(kApplicationTabStops);

    m_upArrow = AfxLoadBitmap(IDB_ARROW_UP);
    m_downArrow = AfxLoadBitmap(IDB_ARROW_DOWN);
    ShowOnButtons(*this, {IDC_ORDER_UP, IDC_SEARCH_UP}, m_upArrow);
    ShowOnButtons(*this, {IDC_ORDER_DOWN, IDC_SEARCH_DOWN}, m_downArrow);

    m_scopes.SubclassDlgItem(IDC_SCOPE, *this);
    m_scopes.AddString(LoadResourceText(IDS_USER_SCOPE));
    m_scopes.AddString(LoadResourceText(IDS_MACHINE_SCOPE));
    m_scopes.SetCurSel(kUserScopeItem);
    return false;
}

bool CDlgClient::OnKillActive()
{
    return (!IsLoaded() || ValidatePortEdit()) && CSettingsPage::OnKillActive();
}

bool CDlgClient::OnCommand(const Command& command)
{
    if (OnListCommand(command))
        return true;

    if (command.Is(IDC_SCOPE, CBN_SELCHANGE))
        OnScopeChange();
    else if (command.Is(IDC_IP_PORT, EN_CHANGE))
        OnPortChange();
    else if (command.Is(IDC_IP_PORT_DEFAULT))
        SetDlgItemText(IDC_IP_PORT, std::to_string(kDefaultIpPort));
    else
        return CSettingsPage::OnCommand(command);
    return true;
}

void CDlgClient::LoadSettings()
{
    EnablePortControls(false);
    m_accessOrder.Load();
    m_servers.Load();
    m_applications.Load();

    const std::optional<std::uint32_t> port = LoadIpPort(GetSettings());
    if (!port)
        ShowNotice(IDS_BAD_IP_PORT);
    m_port = port.value_or(kDefaultIpPort);
    SetDlgItemText(IDC_IP_PORT, std::to_string(m_port));
}

bool CDlgClient::SaveSettings()
{
    // The port can be edited only in the machine's scope. Elsewhere the one taken when the user left that scope is
    // written, or else the stored one is kept, whatever it is.
    std::optional<std::uint32_t> port = m_leftPort;
    if (IsPortEditable())
    {
        port = ParsePortEdit();
        if (!port)
            return false;
    }

    const auto showScope = [this](SettingsScope scope) {
        m_scopes.SetCurSel(scope == SettingsScope::User ? kUserScopeItem : kMachineScopeItem);
        OnScopeChange();
    };
    if (m_servers.ReportListCutShort(showScope))
        return false;
    // A list that is refused once some settings are written would leave half of the page applied.
    m_applications.CheckSave();

    m_accessOrder.Save();
    m_servers.Save();
    m_applications.Save();
    if (port && IsWritable(zks::setting::kIpPort))
        SaveIpPort(GetSettings(), *port);

    MakeDriverReloadSettings();
    return true;
}

bool CDlgClient::OnListCommand(const Command& command)
{
    if (!m_applications.HandleCommand(command) && !m_servers.HandleCommand(command) &&
        !m_accessOrder.HandleCommand(command))
        return false;

    if (m_applications.IsModified() || m_servers.IsModified() || m_accessOrder.IsModified())
        SetModified();
    return true;
}

void CDlgClient::OnScopeChange()
{
    // A disabled field still shows the port, but only its whole text is one: a keystroke's is not.
    if (IsPortEditable())
        m_leftPort = TryParseWholePort();

    const SettingsScope scope = m_scopes.GetCurSel() == kUserScopeItem ? SettingsScope::User : SettingsScope::Machine;
    m_servers.ShowScope(scope);
    m_accessOrder.ShowScope(scope);
    EnablePortControls(scope == SettingsScope::Machine && m_servers.IsWindowEnabled() &&
                       IsWritable(zks::setting::kIpPort));
}

void CDlgClient::OnPortChange()
{
    const std::optional<std::uint32_t> port = TryParsePort(kHighestIpPort);
    if (port && *port != m_port)
    {
        m_port = *port;
        SetModified();
    }
}

void CDlgClient::EnablePortControls(bool enable) const
{
    EnableControls(*this, {IDC_IP_PORT, IDC_IP_PORT_DEFAULT}, enable);
}

std::optional<std::uint32_t> CDlgClient::TryParsePort(std::uint32_t maximum) const
{
    try
    {
        return CUfxDlgParse(*this, IDC_IP_PORT).ParseNumber(UfxNumber::SkipBlanks, maximum);
    }
    catch (const CUfxException&)
    {
        return std::nullopt;
    }
}

std::optional<std::uint32_t> CDlgClient::TryParseWholePort() const
{
    try
    {
        CUfxDlgParse parser(*this, IDC_IP_PORT);
        const auto port = static_cast<std::uint32_t>(parser.ParseNumber(UfxNumber::SkipBlanks, kHighestIpPort));
        parser.ExpectEnd();
        return port;
    }
    catch (const CUfxException&)
    {
        return std::nullopt;
    }
}

bool CDlgClient::IsPortEditable() const
{
    return GetDlgItem(IDC_IP_PORT).IsWindowEnabled();
}

bool CDlgClient::ValidatePortEdit() const
{
    if (!IsPortEditable() || TryParsePort(CUfxParse::kNoMaximum))
        return true;

    ShowNotice(IDS_BAD_IP_PORT);
    SelectField(*this, IDC_IP_PORT);
    return false;
}

std::optional<std::uint32_t> CDlgClient::ParsePortEdit() const
{
    if (!ValidatePortEdit())
        return std::nullopt;

    try
    {
        return CUfxDlgParse(*this, IDC_IP_PORT).ParseNumber(UfxNumber::SkipBlanks, kHighestIpPort);
    }
    catch (const CUfxException& error)
    {
        ThisApp().ReportException(error);
        SelectField(*this, IDC_IP_PORT);
        return std::nullopt;
    }
}
