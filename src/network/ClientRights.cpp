#include "network/ClientRights.h"

#include "keyaccess/Setting.h"

namespace
{

// The server knows five rights, which the page offers as three: each is judged by one bit and granted as a whole.
struct RightBits
{
    std::uint32_t read;
    std::uint32_t written;
};
constexpr std::array<RightBits, ClientRights::kRightCount> kRightBits{{{0x01, 0x03}, {0x04, 0x04}, {0x08, 0x18}}};

constexpr std::size_t kDefaultRow = 0;
constexpr char kAllowed[] = "ok";
constexpr char kDenied[] = " -";

ClientRights FromWord(const CString& name, std::uint64_t word)
{
    ClientRights client{.name = name};
    for (std::size_t right = 0; right < kRightBits.size(); ++right)
        client.allowed[right] = (word & kRightBits[right].read) != 0;
    return client;
}

std::uint32_t ToWord(const ClientRights& client)
{
    std::uint32_t word = 0;
    for (std::size_t right = 0; right < kRightBits.size(); ++right)
        word |= client.allowed[right] ? kRightBits[right].written : 0;
    return word;
}

} // namespace

CString ClientRights::ToRow() const
{
    CString row = name;
    for (const bool isAllowed : allowed)
        row.append(1, kColumnSeparator).append(isAllowed ? kAllowed : kDenied);
    return row;
}

StoredEntries<ClientRights> ClientRightsTable::Load(ThisSettings& settings) const
{
    const zks::Setting& defaultAccess = zks::setting::kDefaultAccess;
    const SettingsSection section = settings.Select(zks::setting::kClientAccess);
    // Only so that a missing default is stored: every value, the default too, is listed below.
    std::ignore = zks::TryReadNumber(section, defaultAccess);
    return ReadEachValue<ClientRights>(section, [&](StoredEntries<ClientRights>& list, const CString& name) {
        const bool isDefault = name == defaultAccess.name;
        const ClientRights client = FromWord(isDefault ? m_defaultName : name, section->GetUIntRequired(name));
        list.rows.insert(isDefault ? list.rows.begin() : list.rows.end(), client);
    });
}

void ClientRightsTable::Save(ThisSettings& settings, const ClientList& clients) const
{
    const SettingsSection section = settings.Select(zks::setting::kClientAccess);
    RewriteSection(section, clients.size(), [&](std::size_t index) {
        const ClientRights& client = clients[index];
        const bool isDefault = index == kDefaultRow && client.name == m_defaultName;
        if (isDefault)
            zks::WriteNumber(section, zks::setting::kDefaultAccess, ToWord(client));
        else
            section->WriteUInt(client.name, ToWord(client));
    });
}

bool ClientRightsTable::Accepts(const ClientList& clients, const ClientRights& client,
                                std::optional<std::size_t> replaced) const
{
    if (replaced)
    {
        const ClientRights& before = clients.at(*replaced);
        if (EqualsNoCase(client.name, before.name) && client.allowed == before.allowed)
            return false;
    }

    const CString& name = client.name;
    // A default entry that is stored in another case is listed as a client, and may stand in any row.
    if (replaced == kDefaultRow)
        return name == m_defaultName && !HasOtherName(clients, zks::setting::kDefaultAccess.name, replaced);
    return !name.empty() && !EqualsNoCase(name, zks::setting::kDefaultAccess.name) &&
           !HasOtherName(clients, name, replaced);
}

bool ClientRightsTable::CanDelete(const ClientRights& client, std::size_t index) const
{
    return index != kDefaultRow && client.name != m_defaultName;
}
