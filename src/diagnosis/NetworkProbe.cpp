#include "diagnosis/NetworkProbe.h"

#include "base/DynamicLibrary.h"
#include "framework/Bytes.h"
#include "framework/ScopeExit.h"

#include <winsock2.h>

#include <ipexport.h>

// Needs the types of the header before.
#include <icmpapi.h>

#include <algorithm>

namespace
{

constexpr int kAttempts = 3;
constexpr DWORD kEchoTimeoutMs = 1500;
constexpr DWORD kPauseMs = 500;

CString WithoutLeadingZeros(std::string_view dotted)
{
    CString text;
    for (const std::string_view part : Split(dotted, '.'))
        text.append(part.substr(std::min(part.find_first_not_of('0'), part.empty() ? 0 : part.size() - 1))).append(".");
    return text.substr(0, text.size() - 1);
}

} // namespace

bool NetworkProbe::Answers(const CString& host) const
{
    bool answered = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        if (const auto address = HostTextToAddress(host))
            answered |= PingHost(*address, kEchoTimeoutMs) != 0;
        Pause(kPauseMs);
    }
    return answered;
}

ULONG NetworkProbe::PingHost(Address address, DWORD timeoutMs) const
{
    const auto echo = SendEcho(address, timeoutMs);
    return echo && echo->status == IP_SUCCESS ? std::max<ULONG>(echo->roundTripMs, 1) : 0;
}

std::optional<NetworkProbe::Address> NetworkProbe::HostTextToAddress(const CString& host) const
{
    Address address = INADDR_NONE;
    if (host.find_first_not_of("0123456789.") == CString::npos)
        address = ::inet_addr(WithoutLeadingZeros(host).c_str());
    else if (const auto found = LookUp(host))
        address = found->address;

    // The second would be a broadcast.
    return address == INADDR_ANY || address == INADDR_NONE ? std::nullopt : std::optional(address);
}

std::optional<CString> NetworkProbe::ResolveHostToText(const CString& name) const
{
    const auto host = LookUp(name);
    if (!host)
        return std::nullopt;

    const ByteView parts = BytesOf(host->address);
    return Printf("%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
}

std::optional<NetworkProbe::Host> NetworkProbe::LookUp(const CString& name) const
{
    const hostent* entry = ::gethostbyname(name.c_str());
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0])
        return std::nullopt;

    Host host = {.officialName = entry->h_name};
    std::memcpy(&host.address, entry->h_addr_list[0], sizeof(host.address));
    return host;
}

std::optional<NetworkProbe::Echo> NetworkProbe::SendEcho(Address address, DWORD timeoutMs) const
{
    constexpr std::size_t kErrorMessageSize = 8;

    dxs::DynamicLibrary library;
    if (!library.Load("IPHLPAPI.DLL", false))
        return std::nullopt;
    const auto open = library.GetProc<decltype(&::IcmpCreateFile)>("IcmpCreateFile");
    const auto send = library.GetProc<decltype(&::IcmpSendEcho)>("IcmpSendEcho");
    const auto close = library.GetProc<decltype(&::IcmpCloseHandle)>("IcmpCloseHandle");
    const HANDLE icmp = open && send && close ? open() : INVALID_HANDLE_VALUE;
    if (icmp == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const ScopeExit release([&] { close(icmp); });

    char request[] = "DAXO-SYSTEMS AD Data";
    Bytes reply(sizeof(ICMP_ECHO_REPLY) + sizeof(request) + kErrorMessageSize);
    if (send(icmp, address, request, sizeof(request), nullptr, reply.data(), reply.size(), timeoutMs) != 1)
        return std::nullopt;

    const ICMP_ECHO_REPLY answer =
        ReadRecord<ICMP_ECHO_REPLY>(reply).value_or(ICMP_ECHO_REPLY{.Status = IP_GENERAL_FAILURE});
    return Echo{answer.Status, answer.RoundTripTime};
}
