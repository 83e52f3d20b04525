#include "keyaccess/ApiInfo.h"

#include "framework/Bytes.h"
#include "keyaccess/Answer.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/ErrorMaps.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <string>

namespace zks
{
namespace
{

/// "Nothing answered" is not kept: the driver may be installed or started while we run.
const api::VersionRecord& LoadVersion(api::VersionRecord& record, api::Handle subsystem)
{
    if (record.major == 0)
        record = QueryVersionRecord(subsystem);
    return record;
}

struct FetchedList
{
    std::uint32_t length; ///< As the API answered; above the size asked for when the list has grown.
    std::vector<dxs::StringBase> items;
};

std::uint32_t QueryListSize(api::ServerListing listing)
{
    const std::uint32_t size = ZkbEnumServers2(listing, nullptr, 0);
    if (!IsUsableSize(size))
        ApiInfo::ThrowError(ZkbGetLastError());
    return size;
}

FetchedList FetchList(api::ServerListing listing, std::uint32_t size)
{
    std::string buffer(size, '\0');
    const std::uint32_t length = ZkbEnumServers2(listing, buffer.data(), size);
    if (length == 0)
    {
        if (const api::Error error = ZkbGetLastError(); error != api::Error::None)
            ApiInfo::ThrowError(error);
    }

    // An empty item ends the list.
    std::vector<dxs::StringBase> items = SplitList(TerminatedText(TextBytes(buffer)));
    items.erase(std::ranges::find_if(items, &dxs::StringBase::empty), items.end());
    return {length, std::move(items)};
}

std::optional<dxs::StringBase> ItemAt(const std::vector<dxs::StringBase>& items, int index)
{
    const auto position = static_cast<std::size_t>(std::max(index, 0));
    return position < items.size() ? std::optional(items[position]) : std::nullopt;
}

} // namespace

VersionWord ApiInfo::GetApiVersion()
{
    return RequireVersion(LoadVersion(m_apiVersion, api::kLibraryHandle));
}

VersionWord ApiInfo::GetDriverVersion()
{
    return RequireVersion(LoadVersion(m_driverVersion, api::kLocalHandle));
}

api::VersionRecord ApiInfo::GetDriverVersionInfo()
{
    GetDriverVersion();
    return m_driverVersion;
}

VersionWord ApiInfo::LoadDriverVersion()
{
    const api::VersionRecord& record = LoadVersion(m_driverVersion, api::kLocalHandle);
    return record.major == 0 ? 0 : RequireVersion(record);
}

void ApiInfo::RequireDriverVersion(VersionWord least)
{
    if (GetDriverVersion() < least)
        throw dxs::Exception(IDS_ERR_DRIVER_TOO_OLD, FormatVersion(least));
}

void ApiInfo::LoadServerList()
{
    Servers();
}

int ApiInfo::GetServerCount()
{
    return static_cast<int>(Servers().names.size());
}

std::optional<dxs::StringBase> ApiInfo::GetServerName(int index)
{
    return ItemAt(Servers().names, index);
}

std::optional<dxs::StringBase> ApiInfo::GetServerAddress(int index)
{
    return ItemAt(Servers().addresses, index);
}

void ApiInfo::ThrowError(api::Error code, const dxs::StringBase& parameter)
{
    throw MapInformationError(code, parameter);
}

const ApiInfo::ServerList& ApiInfo::Servers()
{
    for (int attempt = 0; attempt < kMaxFetchAttempts && !m_servers; ++attempt)
        m_servers = TryReadServerList();
    if (!m_servers)
        ThrowError(ZkbGetLastError());
    return *m_servers;
}

/// None when a server has come or gone meanwhile, so that names and addresses may not belong together.
std::optional<ApiInfo::ServerList> ApiInfo::TryReadServerList()
{
    const std::uint32_t namesSize = QueryListSize(api::ServerListing::Names);
    FetchedList names = FetchList(api::ServerListing::Names, namesSize);
    if (names.length > namesSize)
        return std::nullopt;
    if (GetApiVersion() < api::kVersionWithServerAddresses)
        return ServerList{std::move(names.items), {}};

    const std::uint32_t addressesSize = QueryListSize(api::ServerListing::Addresses);
    FetchedList addresses = FetchList(api::ServerListing::Addresses, addressesSize);
    if (addresses.length > addressesSize)
        return std::nullopt;

    // The size counts the closing zero byte, the length does not.
    if (FetchList(api::ServerListing::Names, namesSize).length != namesSize - 1)
        return std::nullopt;
    return ServerList{std::move(names.items), std::move(addresses.items)};
}

} // namespace zks
