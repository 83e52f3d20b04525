#include "keyaccess/Box.h"

#include "keyaccess/CallZkModule.h"
#include "keyaccess/ErrorMaps.h"
#include "keyaccess/Port.h"
#include "resources/KeyAccessIds.h"

#include <utility>

namespace zks
{
namespace
{

// The kinds of box id that mean something to us.
constexpr std::uint16_t kFirstShortSerialKind = 2;
constexpr std::uint16_t kLastShortSerialKind = 5;
constexpr std::uint16_t kVariantAKind = 5;
constexpr std::uint16_t kVariantBKind = 6;
constexpr std::uint16_t kFirstExtendedKind = 8;

/// Where the serial number lies in an id. One that was never programmed is 0 or has all its top bits set.
struct SerialLayout
{
    std::uint32_t bits;
    std::uint32_t topBits;
};
constexpr SerialLayout kShortSerial{0x000FFFFF, 0x000F0000};
constexpr SerialLayout kLongSerial{0xFFFFFFFF, 0xFF000000};

bool IsValid(const BoxId& id)
{
    const bool isShort = id.kind >= kFirstShortSerialKind && id.kind <= kLastShortSerialKind;
    const SerialLayout& layout = isShort ? kShortSerial : kLongSerial;
    return (id.serial & layout.bits) != 0 && (id.serial & layout.topBits) != layout.topBits;
}

/// Covers all the slots of the type, whatever the block's count says.
EntryMasks BuildMasks(const EntryBlock& block, BoxType type)
{
    const std::size_t slotCount = BoxTypeProperty(BoxProperty::MaxEntries, type);
    EntryMasks masks{.visible = (1ULL << slotCount) - 1};
    for (const BoxEntry& entry : std::span(block.entries).first(slotCount))
    {
        if (entry.IsEmpty())
            continue;
        masks.present.set(entry.Number());
        if (entry.IsLimited())
            masks.limited.set(entry.Number() + EntryMasks::kLimitSlotOffset);
        if (entry.Kind() == EntryKind::Hidden)
            masks.visible.reset(entry.Number());
    }
    return masks;
}

const char* VariantLetter(BoxType rawType, BoxType type, std::uint16_t idKind)
{
    if (rawType == BoxType::Type5)
        return type == BoxType::ExtendedOdd ? "a" : "";
    if (rawType != BoxType::Type4)
        return "";
    if (type == BoxType::ExtendedEven)
        return "c";
    if (idKind == kVariantAKind)
        return "a";
    return idKind == kVariantBKind ? "b" : "";
}

/// Such as ", box 2" for the index 1.
CString LocationStep(std::uint32_t wordId, int index)
{
    return Printf(", %s %d", dxs::StringBase::FromId(wordId), index + 1);
}

} // namespace

Box::~Box()
{
    Detach();
}

void Box::Attach(Port& port, int index)
{
    Detach();
    m_port = &port;
    m_index = index;
    m_currentEntry.reset();
    m_header.reset();
    m_contents.reset();
}

std::optional<BoxId> Box::GetId() const
{
    return IsPlaceholder() ? std::nullopt : m_port->GetBoxId(m_index);
}

bool Box::HasValidId() const
{
    const auto id = GetId();
    return id && IsValid(*id);
}

const BoxHeader& Box::GetHeader()
{
    if (!m_header)
        m_header = Read(&Port::ReadHeader);
    return *m_header;
}

const EntryBlock& Box::GetEntries()
{
    return GetContents().block;
}

const EntryMasks& Box::GetMasks()
{
    return GetContents().masks;
}

BoxType Box::GetType()
{
    return RefineType(GetRawType());
}

dxs::StringBase Box::GetTypeName()
{
    const BoxType rawType = GetRawType();
    const BoxType type = RefineType(rawType);
    return Printf("%u%s", ToUnderlying(rawType), VariantLetter(rawType, type, RequireId().kind));
}

Exception Box::FormatError(api::Error code, const ErrorParameters& parameters)
{
    if (!m_port)
        return MapPortError(code, parameters);

    Exception error = m_port->FormatError(code, parameters);
    CString location = error.GetLocation();
    location += LocationStep(IDS_LOCATION_BOX, m_index);
    if (m_currentEntry)
        location += LocationStep(IDS_LOCATION_ENTRY, *m_currentEntry);
    error.SetLocation(std::move(location));
    return error;
}

void Box::ThrowError(api::Error code, const ErrorParameters& parameters)
{
    throw FormatError(code, parameters);
}

void Box::Detach() noexcept
{
    if (Port* const port = std::exchange(m_port, nullptr))
        port->ReleaseBox(m_index, *this);
}

BoxId Box::RequireId()
{
    const auto id = GetId();
    if (!id)
        ThrowError(api::Error::BoxNotFound);
    return *id;
}

template <typename Record>
Record Box::Read(std::optional<Record> (Port::*reader)(int))
{
    RequireId();
    if (const auto record = (m_port->*reader)(m_index))
        return *record;

    // The box was there when it was listed, so "no box connected" would mislead.
    const api::Error error = ZkbGetLastError();
    ThrowError(error == api::Error::NoBoxAtPort ? api::Error::BoxNotFound : error);
}

Box::Contents Box::ReadContents()
{
    const EntryBlock block = Read(&Port::ReadEntries);
    return {block, BuildMasks(block, RefineType(BoxType{block.rawType}))};
}

const Box::Contents& Box::GetContents()
{
    if (!m_contents)
        m_contents = ReadContents();
    return *m_contents;
}

BoxType Box::GetRawType()
{
    return BoxType{m_header && !m_contents ? m_header->rawType : GetEntries().rawType};
}

BoxType Box::RefineType(BoxType rawType)
{
    if (GetHeader().extendedType == 0 && RequireId().kind < kFirstExtendedKind)
        return rawType;
    return ToUnderlying(rawType) % 2 == 0 ? BoxType::ExtendedEven : BoxType::ExtendedOdd;
}

} // namespace zks
