#pragma once

#include "network/ListBoxServer.h"

/// The names of the ZkLAN server's clusters, one for each code.
class CListBoxServerZkCluster : public CListBoxServer
{
public:
    CListBoxServerZkCluster();

    void Load(ThisSettings& settings) override;

protected:
    ListEntry GetEntry() const override;
    void ShowEntry(const ListEntry& entry) const override;
    bool IsUnique(const ListEntry& entry, EntryIndex replaced) const override;
    std::optional<RepeatedKey> FindRepeatedKey() const override;
    void Store(ThisSettings& settings) const override;
};
