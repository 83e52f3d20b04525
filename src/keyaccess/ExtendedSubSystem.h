#pragma once

#include "keyaccess/ExtendedPort.h"
#include "keyaccess/SubSystem.h"

#include <memory>
#include <utility>
#include <vector>

namespace zks
{

/// A subsystem that can own ports. They are deleted before its server is released.
class ExtendedSubSystem : public SubSystem
{
public:
    using PortList = std::vector<std::unique_ptr<ExtendedPort>>;

    PortList& GetOwnedPorts() { return m_ports; }

    /// Empties the list. Its ports are not deleted but pass to the caller.
    [[nodiscard]] PortList Reset() { return std::exchange(m_ports, {}); }

private:
    PortList m_ports;
};

} // namespace zks
