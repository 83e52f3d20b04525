#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <functional>
#include <optional>

/// Where the driver finds a parallel or serial port.
struct BusLocation
{
    static constexpr std::uint32_t kNoAddress = 0xFFFFFFFF;
    static constexpr std::uint8_t kNoBus = 0xFF;
    static constexpr std::uint8_t kIsaBus = 1;

    std::uint32_t address = kNoAddress;
    std::uint8_t busType = kNoBus;
    std::uint8_t busIndex = kNoBus;

    bool operator==(const BusLocation&) const = default;
};

/// What the computer knows about its parallel and serial ports.
class PortSystem
{
public:
    /// Gives the location of the port with this name, or none.
    using Query = std::function<std::optional<BusLocation>(const CString& name)>;

    PortSystem(bool isNT, Query query) : m_isNT(isNT), m_query(std::move(query)) {}

    /// Only the driver of the NT family tells buses apart.
    bool HasBuses() const { return m_isNT; }

    /// An empty location for a port that the system does not report.
    BusLocation Locate(const CString& name);

    /// Fills the gaps of a location that the user is about to edit, with the bus of the first port that was located or
    /// else the first ISA bus.
    BusLocation Complete(BusLocation location) const;

private:
    bool m_isNT;
    Query m_query;
    BusLocation m_firstSeen;
};
