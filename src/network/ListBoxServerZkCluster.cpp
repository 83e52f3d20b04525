#include "network/ListBoxServerZkCluster.h"

#include "keyaccess/Setting.h"
#include "resources/NetworkIds.h"

CListBoxServerZkCluster::CListBoxServerZkCluster()
    : CListBoxServer({.add = IDC_CLUSTER_ADD, .remove = IDC_CLUSTER_DELETE, .modify = IDC_CLUSTER_MODIFY})
{
}

void CListBoxServerZkCluster::Load(ThisSettings& settings)
{
    m_loaded = LoadClusters(settings);
    m_storedNames = m_loaded.names;
    m_unreadNames = FindUnknownEntries(settings.Select(zks::setting::kClusters), StoredAs::Values, m_storedNames);
    Fill(m_loaded);
}

Cluster CListBoxServerZkCluster::GetEntry() const
{
    const auto parseCode = [](const CString& text) { return FirmUserCode::Parse(text, FirmUserCode::Marker::Allowed); };
    return {ScanField(IDC_CLUSTER_CODE, parseCode, IDS_BAD_FIRM_USER_CODE),
            GetParent().GetDlgItemText(IDC_CLUSTER_NAME)};
}

void CListBoxServerZkCluster::ShowEntry(const Cluster* cluster) const
{
    GetParent().SetDlgItemText(IDC_CLUSTER_CODE, cluster ? cluster->code.ToText() : CString());
    GetParent().SetDlgItemText(IDC_CLUSTER_NAME, cluster ? cluster->name : CString());
}

bool CListBoxServerZkCluster::IsUnique(const Cluster& cluster, EntryIndex replaced) const
{
    return !HasOtherEntry(replaced, [&](const Cluster& other) { return other.code == cluster.code; }) &&
           IsValidClusterName(cluster.name);
}

// The registry takes a name for one that differs only in case, and a code read as hexadecimal is written in decimal.
std::optional<CListBoxServerBase::RepeatedKey> CListBoxServerZkCluster::FindRepeatedKey() const
{
    if (const auto unstorable = FindUnstorableCluster(GetEntries(), m_loaded, m_unreadNames))
        return RepeatedKey{*unstorable, IDC_CLUSTER_CODE, IDS_BAD_FIRM_USER_CODE};
    return std::nullopt;
}

void CListBoxServerZkCluster::Store(ThisSettings& settings)
{
    SaveClusters(settings, m_storedNames, GetEntries(), m_loaded);
}

void CListBoxServerZkCluster::CheckStore(ThisSettings& settings) const
{
    CheckClusters(settings, m_storedNames, GetEntries(), m_loaded);
}
