#include "network/ListBoxServerZkCluster.h"

#include "network/FirmUserCode.h"
#include "network/ZkLanSettings.h"
#include "resources/NetworkIds.h"

CListBoxServerZkCluster::CListBoxServerZkCluster()
    : CListBoxServer({.add = IDC_CLUSTER_ADD, .remove = IDC_CLUSTER_DELETE, .modify = IDC_CLUSTER_MODIFY})
{
}

void CListBoxServerZkCluster::Load(ThisSettings& settings)
{
    Fill(LoadClusters(settings));
}

ListEntry CListBoxServerZkCluster::GetEntry() const
{
    const auto parseCode = [](const CString& text) { return FirmUserCode::Parse(text, FirmUserCode::Marker::Allowed); };
    const FirmUserCode code = ScanField(IDC_CLUSTER_CODE, parseCode, IDS_BAD_FIRM_USER_CODE);
    return {NamedText{code.ToText(), GetParent().GetDlgItemText(IDC_CLUSTER_NAME)}.ToRow()};
}

void CListBoxServerZkCluster::ShowEntry(const ListEntry& entry) const
{
    const auto [code, name] = NamedText::FromRow(entry.line1);
    GetParent().SetDlgItemText(IDC_CLUSTER_CODE, code);
    GetParent().SetDlgItemText(IDC_CLUSTER_NAME, name);
}

bool CListBoxServerZkCluster::IsUnique(const ListEntry& entry, EntryIndex replaced) const
{
    return IsUniqueFirmUserCode(entry, replaced) && IsValidClusterName(NamedText::FromRow(entry.line1).text);
}

std::optional<CListBoxServer::RepeatedKey> CListBoxServerZkCluster::FindRepeatedKey() const
{
    if (const EntryIndex repeated = FindRepeatedFirmUserCode())
        return RepeatedKey{*repeated, IDC_CLUSTER_CODE, IDS_BAD_FIRM_USER_CODE};
    return std::nullopt;
}

void CListBoxServerZkCluster::Store(ThisSettings& settings) const
{
    SaveClusters(settings, GetRows(*this));
}
