#pragma once

#include "network/ListBoxServer.h"

/// The paths of the ZkLAN server's licence-management files, each once.
class CListBoxServerZkBlmFiles : public CListBoxServer
{
public:
    CListBoxServerZkBlmFiles();

    void Load(ThisSettings& settings) override;

protected:
    ListEntry GetEntry() const override;
    void ShowEntry(const ListEntry& entry) const override;
    bool IsUnique(const ListEntry& entry, EntryIndex replaced) const override;
    void Browse() override;
    void Store(ThisSettings& settings) const override;
};
