#include "network/ListBoxServerAccess.h"

#include "keyaccess/SettingNames.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"

#include <algorithm>

namespace
{

constexpr std::array<UINT, ClientRights::kRightCount> kRightBoxes{IDC_ALLOW_READ, IDC_ALLOW_ACCESS, IDC_ALLOW_CANCEL};

CString DefaultEntryName()
{
    const CString name = LoadResourceText(IDS_DEFAULT_CLIENT);
    return name.empty() ? zks::setting::kDefaultAccess : name;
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

ListEntry CListBoxServerAccess::GetEntry() const
{
    const WindowRef page = GetParent();
    ClientRights client{.name = page.GetDlgItemText(IDC_CLIENT_NAME)};
    std::ranges::transform(kRightBoxes, client.allowed.begin(), [&](UINT box) { return page.IsDlgButtonChecked(box); });
    return {client.ToRow()};
}

void CListBoxServerAccess::ShowEntry(const ListEntry& entry) const
{
    const WindowRef page = GetParent();
    const ClientRights client = ClientRights::FromRow(entry.line1);
    for (std::size_t right = 0; right < kRightBoxes.size(); ++right)
        page.CheckDlgButton(kRightBoxes[right], client.allowed[right]);
    page.SetDlgItemText(IDC_CLIENT_NAME, client.name);
}

bool CListBoxServerAccess::IsUnique(const ListEntry& entry, EntryIndex replaced) const
{
    return m_table.Accepts(GetRows(*this), entry.line1, replaced);
}

bool CListBoxServerAccess::CanDelete(const ListEntry& entry, std::size_t current) const
{
    return m_table.CanDelete(entry.line1, current);
}

void CListBoxServerAccess::Store(ThisSettings& settings) const
{
    m_table.Save(settings, GetRows(*this));
}
