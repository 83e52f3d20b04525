#pragma once

// The world that the simulated library shows, as a scenario file describes it (docs/simulator.md).

#include "framework/Bytes.h"
#include "keyaccess/ZkApi.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim
{

namespace api = zks::api;

inline constexpr api::VersionRecord kDefaultVersion{.major = 6, .minor = 1, .level = api::kReleaseLevel};

struct Box
{
    api::BoxId id;
    api::BoxHeader header;
    api::EntryBlock block;
    bool hasHeader = true;
    api::Error readError = api::Error::None;
    api::Error openError = api::Error::None;
    api::Error cryptError = api::Error::None;
    bool isStuck = false;
    std::optional<std::uint32_t> flawedByte;
};

struct Port
{
    /// Raises std::runtime_error when the port has a box with that id already.
    void Add(const Box& box);
    const Box* Find(const api::BoxId& id) const;

    std::string name;
    std::int32_t number = 0;
    api::PortHardwareRecord hardware;
    /// What the system reports for the port by its name; the hardware unless another address is given.
    api::PortHardwareRecord systemDefault;
    std::string modes;
    api::Error listError = api::Error::None;
    std::vector<Box> boxes;
    std::map<std::pair<std::uint16_t, std::uint32_t>, std::size_t> boxIndexByKindAndSerial;
};

/// The diagnosis recording of a driver.
struct Recording
{
    bool operator==(const Recording&) const = default;

    bool isOn = false;
    std::vector<Bytes> records;
};

struct Computer
{
    std::string name; ///< Empty for the local computer.
    std::string address;
    api::SystemVersionRecord version{.driver = kDefaultVersion, .server = {}};
    std::uint32_t status = api::kStatusKernelDriver;
    std::string service;
    api::Error accessError = api::Error::None;
    std::vector<Port> ports;
    std::optional<std::string> portList;
    Recording recording;
};

struct Fault
{
    api::Ordinal function{};
    std::optional<std::uint32_t> subCode;
    std::optional<api::Handle> handle;
    std::uint32_t firstCall = 1;
    std::optional<std::uint32_t> lastCall;
    std::uint32_t callsSeen = 0;

    std::optional<api::Error> error; ///< With one the call fails; without one it lies.
    std::optional<std::uint32_t> result;
    std::uint32_t patchOffset = 0;
    Bytes patch;
};

struct Scenario
{
    /// The server with this name or address, in any case of letters.
    const Computer* FindServer(std::string_view nameOrAddress) const;

    api::VersionRecord libraryVersion = kDefaultVersion;
    Computer local;
    std::vector<Computer> servers;
    std::map<std::string, std::size_t> serverIndex;
    std::optional<std::string> serverList;
    std::optional<std::string> addressList;
    std::vector<Fault> faults;
};

/// The environment variable that names the scenario file.
inline constexpr char kScenarioVariable[] = "ZK_SCENARIO";

/// Raises std::runtime_error, naming the line, for a mistake.
Scenario ParseScenario(std::string_view text);

/// A recorded event: `header`, with its size filled in unless it claims one, followed by `values` and `moreData`.
Bytes MakeRecord(api::DiagnosisHeader header, std::span<const std::uint32_t> values, ByteView moreData = {});

/// `name` in the form in which the names of ports and servers are compared.
std::string FoldCase(std::string_view name);

} // namespace sim
