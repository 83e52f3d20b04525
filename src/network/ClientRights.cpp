#include "network/ClientRights.h"

#include "keyaccess/SettingNames.h"

#include <ranges>

namespace
{

// The server knows five rights, which the page offers as three: each is judged by one bit and granted as a whole.
struct RightBits
{
    std::uint32_t read;
    std::uint32_t written;
};
constexpr std::array<RightBits, ClientRights::kRightCount> kRightBits{{{0x01, 0x03}, {0x04, 0x04}, {0x08, 0x18}}};
constexpr std::uint32_t kAllRights = 0x1F;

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

bool HasOtherClient(const Rows& rows, std::string_view name, std::optional<std::size_t> skipped)
{
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        if (index != skipped && EqualsNoCase(name, ClientRights::FromRow(rows[index]).name))
            return true;
    }
    return false;
}

} // namespace

CString ClientRights::ToRow() const
{
    CString row = name;
    for (const bool isAllowed : allowed)
        row.append(1, kColumnSeparator).append(isAllowed ? kAllowed : kDenied);
    return row;
}

ClientRights ClientRights::FromRow(std::string_view row)
{
    // From the right, so that a tab in the name cannot shift the rights.
    ClientRights client;
    for (bool& isAllowed : client.allowed | std::views::reverse)
    {
        const std::size_t tab = row.rfind(kColumnSeparator);
        isAllowed = tab != std::string_view::npos && row.substr(tab + 1) == kAllowed;
        row = row.substr(0, tab);
    }
    client.name = row;
    return client;
}

StoredList ClientRightsTable::Load(ThisSettings& settings) const
{
    TryReadNumber(settings.Select(SettingsCategory::ServerRemoteAccess), zks::setting::kDefaultAccess, kAllRights);
    return ReadEachValue(settings, [&](StoredList& list, const CString& name) {
        const bool isDefault = name == zks::setting::kDefaultAccess;
        const ClientRights client = FromWord(isDefault ? m_defaultName : name, settings.GetUIntRequired(name));
        list.rows.insert(isDefault ? list.rows.begin() : list.rows.end(), client.ToRow());
    });
}

void ClientRightsTable::Save(ThisSettings& settings, const Rows& rows) const
{
    RewriteSection(settings.Select(SettingsCategory::ServerRemoteAccess), rows.size(), [&](std::size_t index) {
        const ClientRights client = ClientRights::FromRow(rows[index]);
        const bool isDefault = index == kDefaultRow && client.name == m_defaultName;
        settings.WriteUInt(isDefault ? zks::setting::kDefaultAccess : client.name, ToWord(client));
    });
}

bool ClientRightsTable::Accepts(const Rows& rows, const CString& row, std::optional<std::size_t> replaced) const
{
    if (replaced && EqualsNoCase(row, rows.at(*replaced)))
        return false;

    const CString name = ClientRights::FromRow(row).name;
    // A default entry that is stored in another case is listed as a client, and may stand in any row.
    if (replaced == kDefaultRow)
        return name == m_defaultName && !HasOtherClient(rows, zks::setting::kDefaultAccess, replaced);
    return !name.empty() && !EqualsNoCase(name, zks::setting::kDefaultAccess) && !HasOtherClient(rows, name, replaced);
}

bool ClientRightsTable::CanDelete(const CString& row, std::size_t index) const
{
    return index != kDefaultRow && ClientRights::FromRow(row).name != m_defaultName;
}
