#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"

#include <cstdint>
#include <optional>

/// Looks up and pings IPv4 hosts. Windows Sockets must have been started.
class NetworkProbe
{
public:
    /// In the network's byte order.
    using Address = std::uint32_t;

    struct Host
    {
        CString officialName;
        Address address;
    };

    struct Echo
    {
        ULONG status; ///< IP_SUCCESS, or why a router has answered in the host's place.
        ULONG roundTripMs;
    };

    virtual ~NetworkProbe() = default;

    /// Whether the host, given by name or dotted address, answers one of three echo requests.
    bool Answers(const CString& host) const;

    /// The round-trip time in milliseconds, at least 1; 0 when the host has not answered.
    ULONG PingHost(Address address, DWORD timeoutMs) const;

    /// Leading zeros do not make a dotted address octal. None for a malformed address and an unknown name.
    std::optional<Address> HostTextToAddress(const CString& host) const;

    /// The dotted form of a name's first address.
    std::optional<CString> ResolveHostToText(const CString& name) const;

    // All that reaches the network or takes time.

    virtual std::optional<Host> LookUp(const CString& name) const;
    virtual std::optional<Echo> SendEcho(Address address, DWORD timeoutMs) const;
    virtual void Pause(DWORD milliseconds) const { ::Sleep(milliseconds); }
};
