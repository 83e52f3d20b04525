#pragma once

#include "base/StringBase.h"
#include "keyaccess/BoxType.h"
#include "keyaccess/Exception.h"
#include "keyaccess/ZkApi.h"

#include <bitset>
#include <cstdint>
#include <optional>

namespace zks
{

class Port;

using api::BoxEntry;
using api::BoxHeader;
using api::BoxId;
using api::EntryBlock;
using api::EntryKind;

/// How the slots of a box are used. An entry lies in the slot of its number; its limit takes a second slot.
struct EntryMasks
{
    /// The limit counter or expiry of the entry in slot n takes slot n + kLimitSlotOffset.
    static constexpr unsigned kLimitSlotOffset = 5;

    std::bitset<64> present; ///< The slots that hold an entry.
    std::bitset<64> limited; ///< The slots that a limit takes.
    std::bitset<64> visible; ///< The slots of the box's type, less those of hidden entries.

    /// Whether the entry in `slot` has a limit counter or an expiry.
    bool HasLimit(unsigned slot) const { return limited.test(slot + kLimitSlotOffset); }
};

enum class BoxTestResult
{
    NothingToTest = 0, ///< No entry can encrypt.
    Passed = 1,
    Locked = 2, ///< The box is permanently locked.
    Failed = 3, ///< The reason is in the driver's diagnosis recording.
};

/// The hardware key at one index of a port's box list. The port must outlive it.
///
/// Header and entries are read at their first use and kept until the box is attached again. Whatever reads them raises
/// zks::Exception on failure, also for a box that has no id, and keeps nothing of a failed read.
class Box
{
public:
    /// The index of a box that only stands for an empty port.
    static constexpr int kPlaceholder = -1;

    Box() = default;
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    virtual ~Box();

    void Attach(Port& port, int index);
    /// Null until the box is attached.
    Port* GetPort() const { return m_port; }
    int GetIndex() const { return m_index; }
    bool IsPlaceholder() const { return m_index == kPlaceholder; }

    /// None for a placeholder and for an index that the port's list no longer has.
    std::optional<BoxId> GetId() const;
    /// Whether there is an id and its serial number has been programmed.
    bool HasValidId() const;

    const BoxHeader& GetHeader();
    const EntryBlock& GetEntries();
    const EntryMasks& GetMasks();

    BoxType GetType();
    /// The raw type with the letter of its variant, such as "4b".
    dxs::StringBase GetTypeName();

    /// Reads the entries afresh, then has a random one encrypt random data and restore it. `pass` labels a failure in
    /// the diagnosis recording; `highBit` sets the top bit of the selection code where the box's type knows it.
    /// Raises no zks::Exception and leaves no handle open. A box that cannot be read keeps its earlier entries.
    BoxTestResult Test(std::uint32_t pass, bool highBit);

    /// Names the entry that is being worked on in the locations of errors, until the box is attached again.
    void SetCurrentEntry(std::optional<int> index) { m_currentEntry = index; }
    /// The port's error, with the box and the current entry added to its location.
    virtual Exception FormatError(api::Error code, const ErrorParameters& parameters);
    [[noreturn]] void ThrowError(api::Error code, const ErrorParameters& parameters = {});

private:
    struct Contents
    {
        EntryBlock block;
        EntryMasks masks;
    };

    void Detach() noexcept;
    BoxId RequireId();
    template <typename Record>
    Record Read(std::optional<Record> (Port::*reader)(int));
    Contents ReadContents();
    const Contents& GetContents();
    BoxType GetRawType();
    BoxType RefineType(BoxType rawType);

    Port* m_port = nullptr;
    int m_index = kPlaceholder;
    std::optional<int> m_currentEntry;
    std::optional<BoxHeader> m_header;
    std::optional<Contents> m_contents;
};

/// The base of an application's own box class.
class ExtendedBox : public Box
{
};

} // namespace zks
