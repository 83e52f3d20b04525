#pragma once

#include "base/settings/Profiling.h"
#include "install/ports/ZkSetupBusPort.h"
#include "keyaccess/SelectSettings.h"

#include <memory>
#include <span>
#include <vector>

/// The fifteen ports that the kernel driver may use, and their values in its settings (docs/settings.md).
class DriverPorts
{
public:
    using List = std::span<const std::unique_ptr<CZkSetupPort>>;

    /// Every port is enabled and left to the system, which must outlive this object.
    DriverPorts(const BusPortCaptions& parallel, const BusPortCaptions& serial, PortSystem& system);

    /// Parallel ports, serial ports, PC Card sockets, USB.
    List All() const { return m_ports; }

    /// These two work on the section of the driver's port values, and pass on its errors. Read is for a new object.
    void Read(const SettingsSection& settings);
    void Write(const SettingsSection& settings) const;

private:
    std::vector<std::unique_ptr<CZkSetupPort>> m_ports;
};
