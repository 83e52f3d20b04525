#include "network/ListBoxServerAccess.h"

#include "keyaccess/Setting.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"

#include <algorithm>

namespace
{

constexpr std::array<UINT, ClientRights::kRightCount> kRightBoxes{IDC_ALLOW_READ, IDC_ALLOW_ACCESS, IDC_ALLOW_CANCEL};

CString DefaultEntryName()
{
    const CString name = LoadResourceText(IDS_DEFAULT_CLIENT);
    return name.empty() ? zks::setting::kDefaultAccess.name : name;
}

} // namespace

CListBoxServerAccess::CListBoxServerAccess()
    : CListBoxServer({.add = IDC_CLIENT_ADD, .remove = IDC_CLIENT_DELETE, .modify = IDC_CLIENT_MODIFY}),
      m_table(DefaultEntryName())
{
}

bool CListBoxServerAccess::OnParentCommand(const Command& command)
{
    if (std::ranges::find(kRightBoxes, command.id) == kRightBoxes.end())
        return CListBoxServer::OnParentCommand(command);

    UpdateButtons();
    return true;
}

void CListBoxServerAccess::Load(ThisSettings& settings)
{
    Fill(m_table.Load(settings), std::nullopt);
}

ClientRights CListBoxServerAccess::GetEntry() const
{
    const WindowRef page = GetParent();
    ClientRights client{.name = page.GetDlgItemText(IDC_CLIENT_NAME)};
    std::ranges::transform(kRightBoxes, client.allowed.begin(), [&](UINT box) { return page.IsDlgButtonChecked(box); });
    return client;
}

void CListBoxServerAccess::ShowEntry(const ClientRights* client) const
{
    const WindowRef page = GetParent();
    const ClientRights shown = client ? *client : ClientRights();
    for (std::size_t right = 0; right < kRightBoxes.size(); ++right)
        page.CheckDlgButton(kRightBoxes[right], shown.allowed[right]);
    page.SetDlgItemText(IDC_CLIENT_NAME, shown.name);
}

bool CListBoxServerAccess::IsUnique(const ClientRights& client, EntryIndex replaced) const
{
    return m_table.Accepts(GetEntries(), client, replaced);
}

bool CListBoxServerAccess::CanDelete(const ClientRights& client, std::size_t current) const
{
    return m_table.CanDelete(client, current);
}

void CListBoxServerAccess::Store(ThisSettings& settings)
{
    m_table.Save(settings, GetEntries());
}
