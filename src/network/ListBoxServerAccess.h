#pragma once

#include "network/ClientRights.h"
#include "network/ListBoxServer.h"

/// The clients and their rights, by the rules of ClientRightsTable.
class CListBoxServerAccess : public CListBoxServer
{
public:
    CListBoxServerAccess();

    bool OnParentCommand(const Command& command) override;
    void Load(ThisSettings& settings) override;

protected:
    ListEntry GetEntry() const override;
    void ShowEntry(const ListEntry& entry) const override;
    bool IsUnique(const ListEntry& entry, EntryIndex replaced) const override;
    bool CanDelete(const ListEntry& entry, std::size_t current) const override;
    void Store(ThisSettings& settings) const override;

private:
    ClientRightsTable m_table;
};
