#pragma once

#include "base/StringBase.h"
#include "keyaccess/Exception.h"
#include "keyaccess/ZkApi.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zks
{

class Box;
class SubSystem;

/// Where a port sits in the computer.
struct PortHardware
{
    std::uint32_t address = 0;
    dxs::StringBase addressText{}; ///< Such as "0x0378"; empty when the address is unknown or 0.
    dxs::StringBase busText{};     ///< Such as "ISA[0]"; empty when the bus is unknown.
};

/// One connection of a subsystem at which boxes can be plugged in.
///
/// Give it its subsystem, then its name or its number; the API supplies the other. Whatever has been read is kept
/// until the port is identified anew. Every operation on box ids lists the boxes first if need be, and so may raise.
class Port
{
public:
    static constexpr std::int32_t kUnknownNumber = -1;

    Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;
    virtual ~Port() = default;

    /// The subsystem must outlive the port; null stands for the local driver. The port must be identified again.
    void SetSubSystem(SubSystem* subSystem);
    SubSystem* GetSubSystem() const { return m_subSystem; }
    /// The API handle of the subsystem.
    api::Handle GetHandle() const;

    void SetName(const dxs::StringBase& name);
    void SetNumber(std::int32_t number);
    /// Forgets name, number and all that was read.
    void Clear() { m_known = {}; }
    bool IsIdentified() const { return m_known.name || m_known.number; }

    /// "(none)" when the API does not tell. Never raises.
    const dxs::StringBase& GetName();
    /// kUnknownNumber when the API does not tell; it is then asked again next time. Never raises.
    std::int32_t GetNumber();

    /// Reads the ids of the boxes at the port, unless they are known and `refresh` is false. Raises zks::Exception.
    void ListBoxes(bool refresh);
    int GetBoxCount();
    /// None for an index outside the list.
    std::optional<api::BoxId> GetBoxId(int index);
    /// The index of the first box with this serial number and kind.
    std::optional<int> FindBox(const api::BoxId& id);

    /// None for an index outside the list, and when the API fails: then ZkbGetLastError has the reason.
    std::optional<api::EntryBlock> ReadEntries(int index);
    /// Likewise. A box too old to have a header gets an empty one of type 1.
    std::optional<api::BoxHeader> ReadHeader(int index);

    /// Asks the API every time. Never raises.
    std::optional<api::PortHardwareRecord> QueryInfo();
    /// Empty while the API does not tell. Never raises.
    PortHardware LoadHardwareInfo();

    /// Four groups of five characters, one for each mode: "+" or "-", then two for its option and two for its name.
    /// Raises zks::Exception.
    const dxs::StringBase& GetModeText();

    /// Told by an attached box that goes away or is attached elsewhere. Does nothing here.
    virtual void ReleaseBox(int index, Box& box) noexcept;

    /// The error for an API code, or for a message id given in its place. An identified port is its location.
    virtual Exception FormatError(api::Error code, const ErrorParameters& parameters);
    [[noreturn]] void ThrowError(api::Error code, const ErrorParameters& parameters = {});

private:
    struct Knowledge
    {
        std::optional<dxs::StringBase> name;
        std::optional<std::int32_t> number;
        std::optional<std::vector<api::BoxId>> boxIds;
        std::optional<PortHardware> hardware;
        std::optional<dxs::StringBase> modeText;
    };

    api::PortArgument Argument() const;
    template <typename SubCode>
    SubCode Choose(SubCode byName, SubCode byNumber) const;

    std::vector<api::BoxId> FetchBoxIds();
    const std::vector<api::BoxId>& BoxIds();
    template <typename Record>
    std::optional<Record> ReadBox(api::BoxListing listing, const api::BoxId& id);

    SubSystem* m_subSystem = nullptr;
    Knowledge m_known;
};

} // namespace zks
