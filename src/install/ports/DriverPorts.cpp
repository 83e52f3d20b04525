#include "install/ports/DriverPorts.h"

#include "base/Exception.h"
#include "install/ports/ZkDriverProfileParse.h"
#include "keyaccess/Setting.h"

#include <algorithm>
#include <array>

namespace
{

using List = DriverPorts::List;

void ParseSpecs(CZkDriverProfileParse& scanner, List ports)
{
    for (const auto& port : ports)
    {
        dynamic_cast<CZkSetupBusPort&>(*port).ParseSpec(scanner);
        scanner.SkipSeparator();
    }
}

CString FormatSpecs(List ports)
{
    CString text;
    for (const auto& port : ports)
        text += (text.empty() ? "" : ",") + dynamic_cast<const CZkSetupBusPort&>(*port).FormatSpec();
    return text;
}

// What follows the mask, such as ", intel, 3E0, 0", is of no use to this driver.
void ParsePcCardSetting(CZkDriverProfileParse& scanner, List sockets)
{
    const std::uint32_t mask = scanner.ReadNumber();
    for (std::size_t socket = 0; socket < sockets.size(); ++socket)
        sockets[socket]->SetDisabled((mask >> socket & 1) == 0);
}

unsigned MaskOf(List ports)
{
    unsigned mask = 0;
    for (std::size_t port = 0; port < ports.size(); ++port)
        mask |= ports[port]->IsDisabled() ? 0 : 1U << port;
    return mask;
}

CString FormatMask(List ports)
{
    return Printf("%X", MaskOf(ports));
}

void ParseUsbSetting(CZkDriverProfileParse& scanner, List ports)
{
    ports.front()->SetDisabled(scanner.ReadNumber() == 0);
}

/// The ports of one class, and the value that holds their settings.
struct PortGroup
{
    const char* name; ///< In the list of the classes in use.
    const zks::Setting& value;
    unsigned first;
    unsigned count;
    void (*parse)(CZkDriverProfileParse&, List);
    CString (*format)(List);
    /// The value is a mask of the enabled ports, which may also be stored as a number.
    bool isMask;

    List Of(List all) const { return all.subspan(first, count); }
};

constexpr PortGroup kParallel = {"Lpt", zks::setting::kParallelPorts, 0, 4, ParseSpecs, FormatSpecs, false};
constexpr PortGroup kSerial = {"Com", zks::setting::kSerialPorts, 4, 4, ParseSpecs, FormatSpecs, false};
constexpr PortGroup kPcCard = {"PcCard", zks::setting::kPcCardPorts, 8, 6, ParsePcCardSetting, FormatMask, true};
constexpr PortGroup kUsb = {"Usb", zks::setting::kUsbPort, 14, 1, ParseUsbSetting, FormatMask, true};
constexpr std::array kGroups = {kParallel, kSerial, kPcCard, kUsb};
static_assert(std::ranges::all_of(kGroups,
                                  [](const PortGroup& group) {
                                      return group.value.category == zks::setting::kPortClasses.category;
                                  }),
              "the port values share one section");

// The driver reads a mask stored as a number as that number, so it must stay one.
CString ReadGroup(const SettingsSection& settings, const PortGroup& group)
{
    if (group.isMask && settings->HoldsNumber(group.value.name))
        return Printf("%llX", static_cast<unsigned long long>(settings->GetUInt(group.value.name, 0)));
    return settings->GetString(group.value.name, {});
}

void WriteGroup(const SettingsSection& settings, const PortGroup& group, List ports)
{
    if (group.isMask && settings->HoldsNumber(group.value.name))
        zks::WriteNumber(settings, group.value, MaskOf(ports));
    else
        zks::WriteText(settings, group.value, group.format(ports), zks::OverNumber::AsText);
}

// The driver looks for the names anywhere in the text.
void DisableUnlistedPortClass(List ports, const char* name, const CString& classList)
{
    if (ToUpper(classList).find(ToUpper(name)) != CString::npos)
        return;
    for (const auto& port : ports)
        port->SetDisabled(true);
}

void DeleteClassList(const SettingsSection& settings)
{
    try
    {
        settings->DeleteValue(zks::setting::kPortClasses.name);
    }
    catch (const dxs::Exception&)
    {
        // Usually there is none, or the user may not write at all. Otherwise the ports would silently stay off.
        if (settings->IsWritable() && settings->HasValue(zks::setting::kPortClasses.name))
            throw;
    }
}

} // namespace

DriverPorts::DriverPorts(const BusPortCaptions& parallel, const BusPortCaptions& serial, PortSystem& system)
{
    for (unsigned number = 0; number < kParallel.count; ++number)
        m_ports.push_back(std::make_unique<CZkSetupLptPort>(number, parallel, system));
    for (unsigned number = 0; number < kSerial.count; ++number)
        m_ports.push_back(std::make_unique<CZkSetupComPort>(number, serial, system));
    for (unsigned number = 0; number < kPcCard.count; ++number)
        m_ports.push_back(std::make_unique<CZkSetupPccPort>(number));
    m_ports.push_back(std::make_unique<CZkSetupUsbPort>());
}

void DriverPorts::Read(const SettingsSection& settings)
{
    for (const PortGroup& group : kGroups)
    {
        CZkDriverProfileParse scanner(ReadGroup(settings, group));
        if (!scanner.AtEnd())
            group.parse(scanner, group.Of(All()));
    }

    if (settings->HasValue(zks::setting::kPortClasses.name))
    {
        const CString classList = settings->ReadString(zks::setting::kPortClasses.name);
        for (const PortGroup& group : kGroups)
            DisableUnlistedPortClass(group.Of(All()), group.name, classList);
    }
}

void DriverPorts::Write(const SettingsSection& settings) const
{
    CString classList;
    bool everyClass = true;
    for (const PortGroup& group : kGroups)
    {
        WriteGroup(settings, group, group.Of(All()));
        if (std::ranges::all_of(group.Of(All()), &CZkSetupPort::IsDisabled))
            everyClass = false;
        else
            classList.append(classList.empty() ? "" : ",").append(group.name);
    }

    if (everyClass)
        DeleteClassList(settings);
    else
        zks::WriteText(settings, zks::setting::kPortClasses, classList, zks::OverNumber::AsText);
}
