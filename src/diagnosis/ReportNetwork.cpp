#include "diagnosis/SystemReport.h"

#include "framework/ScopeExit.h"
#include "ui/UfxPath.h"

#include <winsock2.h>

#include <array>

namespace
{

constexpr char kFailed[] = "FAILED";

CString NetBiosName()
{
    const CString name = UfxGetComputerPath(false);
    return name.empty() ? "not found" : name;
}

std::optional<CString> HostName()
{
    constexpr std::size_t kLongestHostName = 255;

    std::array<char, kLongestHostName + 1> name{};
    if (::gethostname(name.data(), name.size()) != 0)
        return std::nullopt;
    return name.data();
}

void ReportPing(ReportFile& report, const NetworkProbe& network, const CString& key, const std::optional<CString>& host)
{
    report.ReportWriteString("Ping " + key, host && network.Answers(*host) ? "ok" : kFailed);
}

void ReportAddress(ReportFile& report, const NetworkProbe& network, const CString& key,
                   const std::optional<CString>& name)
{
    const auto address = name ? network.ResolveHostToText(*name) : std::nullopt;
    report.ReportWriteString(key, address.value_or(""));
    ReportPing(report, network, key, address);
}

} // namespace

void ReportNetwork(ReportFile& report, const dxs::SystemInfo& system, const NetworkProbe& network)
{
    report.SetSection("Network");
    if (system.IsWin9x() && !system.IsWin98OrLater())
    {
        report.ReportWriteString("Message", "No Information available");
        return;
    }

    WSADATA sockets = {};
    const bool started = ::WSAStartup(MAKEWORD(1, 1), &sockets) == 0;
    const ScopeExit cleanUp([started] {
        if (started)
            ::WSACleanup();
    });
    report.ReportWriteString("Winsock", started ? Printf("32 bit Winsock (%s (%d.%d))", sockets.szDescription,
                                                         LOBYTE(sockets.wHighVersion), HIBYTE(sockets.wHighVersion))
                                                : "No");

    constexpr char kLoopback[] = "127.0.0.1";
    ReportPing(report, network, kLoopback, kLoopback);
    report.ReportWriteString("NetBIOS", NetBiosName());

    const auto hostName = HostName();
    const auto host = hostName ? network.LookUp(*hostName) : std::nullopt;
    report.ReportWriteString("Hostname", host ? host->officialName : hostName.value_or(kFailed));
    if (hostName)
        ReportPing(report, network, "Hostname", hostName);

    ReportAddress(report, network, "IpAddress", hostName);
    ReportAddress(report, network, "localhost", "localhost");
}
