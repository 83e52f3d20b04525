#pragma once

#include "network/ListBoxServer.h"
#include "network/ZkLanSettings.h"

/// The names of the ZkLAN server's clusters, one for each code.
class CListBoxServerZkCluster : public CListBoxServer<Cluster>
{
public:
    CListBoxServerZkCluster();

    void Load(ThisSettings& settings) override;

protected:
    Cluster GetEntry() const override;
    void ShowEntry(const Cluster* cluster) const override;
    ListEntry FormatEntry(const Cluster& cluster) const override { return {cluster.ToRow()}; }
    bool IsUnique(const Cluster& cluster, EntryIndex replaced) const override;
    std::optional<RepeatedKey> FindRepeatedKey() const override;
    void Store(ThisSettings& settings) override;
    void CheckStore(ThisSettings& settings) const override;

private:
    StoredEntries<Cluster> m_loaded;
    Rows m_storedNames; ///< Of the clusters that were read or written.
    Rows m_unreadNames; ///< Of the values that could not be read, which a cluster must not be written over.
};
