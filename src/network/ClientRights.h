#pragma once

// What each client may do on this computer's key server, and its place in the settings.

#include "network/StoredValues.h"
#include "panel/ThisSettings.h"

#include <array>

struct ClientRights
{
    static constexpr std::size_t kRightCount = 3;

    CString name{};
    std::array<bool, kRightCount> allowed{}; ///< Read, access and cancel.

    /// The name, then "ok" or " -" for each right.
    CString ToRow() const;

    bool operator==(const ClientRights&) const = default;
};

using ClientList = std::vector<ClientRights>;

/// The rules of the list of clients. Its first row is the one for all clients that have none of their own.
class ClientRightsTable
{
public:
    /// `defaultName` is what that row is called in the user's language.
    explicit ClientRightsTable(CString defaultName) : m_defaultName(std::move(defaultName)) {}

    /// Creates the default entry, with all rights, if it is missing.
    StoredEntries<ClientRights> Load(ThisSettings& settings) const;

    /// Does nothing where the user may not write.
    void Save(ThisSettings& settings, const ClientList& clients) const;

    /// Whether `client` may be appended to `clients` or, with an index, may replace that one. It may not if that
    /// changed nothing but the case of the name, renamed the default entry, or made two entries share one stored value.
    bool Accepts(const ClientList& clients, const ClientRights& client, std::optional<std::size_t> replaced = {}) const;

    /// `client` is what the user has made of the entry at `index`.
    bool CanDelete(const ClientRights& client, std::size_t index) const;

private:
    CString m_defaultName;
};
