#pragma once

#include "network/ListBoxServer.h"

/// The files that the ZkNet server serves, two lines for each and no two with the same code.
class CListBoxZkNetServer : public CListBoxServer
{
public:
    CListBoxZkNetServer();

    void Load(ThisSettings& settings) override;

protected:
    ListEntry GetEntry() const override;
    void ShowEntry(const ListEntry& entry) const override;
    bool IsUnique(const ListEntry& entry, EntryIndex replaced) const override;
    std::optional<RepeatedKey> FindRepeatedKey() const override;
    void Browse() override;
    void Store(ThisSettings& settings) const override;
};
