#pragma once

#include "network/ClientRights.h"
#include "network/ListBoxServer.h"

/// The clients and their rights, by the rules of ClientRightsTable.
class CListBoxServerAccess : public CListBoxServer<ClientRights>
{
public:
    CListBoxServerAccess();

    bool OnParentCommand(const Command& command) override;
    void Load(ThisSettings& settings) override;

protected:
    ClientRights GetEntry() const override;
    void ShowEntry(const ClientRights* client) const override;
    ListEntry FormatEntry(const ClientRights& client) const override { return {client.ToRow()}; }
    bool IsUnique(const ClientRights& client, EntryIndex replaced) const override;
    bool CanDelete(const ClientRights& client, std::size_t current) const override;
    void Store(ThisSettings& settings) override;

private:
    ClientRightsTable m_table;
};
