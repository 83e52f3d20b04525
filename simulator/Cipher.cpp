#include "simulator/Cipher.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace sim
{
namespace
{

constexpr std::uint16_t kFirstExtendedIdKind = 8;
constexpr std::uint32_t kAccessClassByRawType[] = {0, 0, 1, 1, 1, 2};
constexpr std::uint32_t kAccessClassOfExtendedType[] = {3, 4};

std::uint32_t AccessClass(const Box& box)
{
    const bool isExtended = (box.hasHeader && box.header.extendedType != 0) || box.id.kind >= kFirstExtendedIdKind;
    return isExtended ? kAccessClassOfExtendedType[box.block.rawType % 2] : kAccessClassByRawType[box.block.rawType];
}

const api::BoxEntry& FindEntry(const Box& box, const api::OpenRecord& record)
{
    const auto entry = std::ranges::find_if(box.block.entries, [&record](const api::BoxEntry& candidate) {
        const bool canEncrypt = candidate.Kind() == api::EntryKind::Entry || candidate.Kind() == api::EntryKind::Master;
        return canEncrypt && candidate.Number() == record.entryNumber && candidate.secondCode == record.entryCode;
    });
    if (entry == box.block.entries.end())
        throw Failure{api::Error::EntryNotFound};
    return *entry;
}

bool HasPassed(api::EntryDate date)
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    using Day = std::tuple<unsigned, unsigned, unsigned>;
    return Day(+date.year, +date.month, +date.day) < Day(now.wYear, now.wMonth, now.wDay);
}

void CheckLimits(const api::BoxEntry& entry)
{
    if (entry.HasLimitCounter() && entry.value == 0)
        throw Failure{api::Error::LimitReached};
    if (entry.Expires() && entry.extra == 0)
        throw Failure{api::Error::Expired};
    if (entry.ExpiresByDate() && HasPassed(entry.Date()))
        throw Failure{api::Error::Expired};
}

} // namespace

void CheckOpening(const Box& box, const api::OpenRecord& record)
{
    Require(record.access == (AccessClass(box) | api::kOpenByBoxId));
    FailOn(box.openError);
    FindEntry(box, record);
}

void Encrypt(const Box& box, OpenedBox& opened, std::uint32_t selectionCode, MutableByteView data)
{
    const std::uint32_t allowedBits = UINT16_MAX | (AccessClass(box) > 0 ? api::kSelectionHighBit : 0);
    Require((selectionCode & ~allowedBits) == 0);
    FailOn(box.cryptError);
    const api::BoxEntry& entry = FindEntry(box, opened.record);
    CheckLimits(entry);
    if (box.isStuck)
        return;

    std::seed_seq seed{entry.firstCode, entry.secondCode, selectionCode};
    std::minstd_rand keyStream(seed);
    for (std::uint8_t& byte : data)
        byte ^= static_cast<std::uint8_t>(1 + keyStream() % UINT8_MAX);

    if (++opened.encryptions % 2 == 0 && box.flawedByte && *box.flawedByte < data.size())
        data[*box.flawedByte] ^= UINT8_MAX;
}

} // namespace sim
