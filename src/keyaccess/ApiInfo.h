#pragma once

#include "base/StringBase.h"
#include "keyaccess/Version.h"
#include "keyaccess/ZkApi.h"

#include <optional>
#include <vector>

namespace zks
{

/// What concerns the protection system as a whole: the versions of the API library and of the local driver, and the
/// network servers that the library knows.
///
/// A version is kept once something has answered. The servers are kept until ResetServerList.
class ApiInfo
{
public:
    /// These three raise dxs::Exception while nothing answers.
    VersionWord GetApiVersion();
    VersionWord GetDriverVersion();
    api::VersionRecord GetDriverVersionInfo();

    /// The driver's version, or 0 when there is no driver. Never raises.
    VersionWord LoadDriverVersion();
    /// Raises dxs::Exception unless there is a driver of at least this version.
    void RequireDriverVersion(VersionWord least);

    /// Asks for the servers unless they are known; so do the three getters. Raises zks::Exception.
    void LoadServerList();
    /// The next question about servers asks the API again.
    void ResetServerList() { m_servers.reset(); }

    int GetServerCount();
    /// None past the end of the list. A negative index counts as 0.
    std::optional<dxs::StringBase> GetServerName(int index);
    /// Likewise. An API older than api::kVersionWithServerAddresses knows no addresses.
    std::optional<dxs::StringBase> GetServerAddress(int index);

    /// Raises the zks::Exception for an API code, or for a message id given in its place.
    [[noreturn]] static void ThrowError(api::Error code, const dxs::StringBase& parameter = {});

private:
    struct ServerList
    {
        std::vector<dxs::StringBase> names;
        std::vector<dxs::StringBase> addresses;
    };

    const ServerList& Servers();
    std::optional<ServerList> TryReadServerList();

    api::VersionRecord m_apiVersion;
    api::VersionRecord m_driverVersion;
    std::optional<ServerList> m_servers;
};

} // namespace zks
