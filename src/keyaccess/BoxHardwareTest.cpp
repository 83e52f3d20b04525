// Box::Test and its steps.

#include "base/RandomGenerator.h"
#include "keyaccess/Box.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/OpenedBox.h"
#include "keyaccess/Port.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace zks
{
namespace
{

constexpr std::uint32_t kSampleSize = 50;
constexpr std::uint32_t kMaxSelectionCode = 0xFFFF;

using Sample = std::array<std::uint8_t, kSampleSize>;

constinit dxs::RandomGenerator g_random;

bool CanEncrypt(const BoxEntry& entry)
{
    const bool spent = entry.HasLimitCounter() && entry.value == 0;
    return (entry.Kind() == EntryKind::Entry || entry.Kind() == EntryKind::Master) && !spent;
}

std::optional<BoxEntry> PickEntry(const EntryBlock& block)
{
    std::vector<BoxEntry> candidates;
    std::ranges::copy_if(block.Counted(), std::back_inserter(candidates), CanEncrypt);
    if (candidates.empty())
        return std::nullopt;
    return candidates[g_random.Next(static_cast<std::uint32_t>(candidates.size() - 1))];
}

/// Whether the subsystem records at the moment is no concern of the test, so the answer is not looked at.
template <typename... Values>
void RecordEvent(const Box& box, api::DiagnosisEvent event, Values... values)
{
    std::array data{static_cast<std::uint32_t>(values)...};
    const api::Handle subsystem = box.GetPort() ? box.GetPort()->GetHandle() : api::kLocalHandle;
    ZkbDiagnose2(subsystem, api::DiagnoseFunction::Write, data.data(), sizeof(data), ToUnderlying(event));
}

Sample Transform(const OpenedBox& opened, Sample data, std::uint32_t selectionCode)
{
    const api::CryptRecord record{.selectionCode = selectionCode};
    if (!ZkbCrypt2(opened.GetHandle(), api::kNoSubCode, data.data(), &record, kSampleSize, nullptr))
    {
        const api::Error error = ZkbGetLastError();
        ZkbUnSelect2(opened.GetHandle());
        ThrowBoxAccessError(opened, error);
    }
    return data;
}

/// The first transformation must change the data, and the second must bring it back.
void CheckCipher(Box& box, const OpenedBox& opened, bool highBit)
{
    Sample plain;
    g_random.Fill(plain);
    const std::uint32_t selectionCode = g_random.Next(kMaxSelectionCode) | (highBit ? api::kSelectionHighBit : 0);

    const Sample encrypted = Transform(opened, plain, selectionCode);
    if (encrypted == plain)
    {
        RecordEvent(box, api::DiagnosisEvent::TestDataUnchanged, kSampleSize);
        box.ThrowError(api::Error::TestFailed);
    }

    const Sample restored = Transform(opened, encrypted, selectionCode);
    if (const auto [found, expected] = std::ranges::mismatch(restored, plain); found != restored.end())
    {
        RecordEvent(box, api::DiagnosisEvent::TestDataDiffers, found - restored.begin() + 1, *found, *expected);
        box.ThrowError(api::Error::TestFailed);
    }
}

} // namespace

BoxTestResult Box::Test(std::uint32_t pass, bool highBit)
{
    OpenedBox opened;
    try
    {
        m_contents = ReadContents();
        const std::optional<BoxEntry> entry = PickEntry(m_contents->block);
        if (!entry)
            return BoxTestResult::NothingToTest;

        const std::uint32_t accessClass = BoxTypeProperty(BoxProperty::AccessClass, GetType());
        const api::OpenRecord record{
            .access = accessClass | api::kOpenByBoxId,
            .portNumber = m_port->GetNumber(),
            .box = RequireId(),
            .entryNumber = static_cast<std::uint16_t>(entry->Number()),
            .entryCode = entry->secondCode,
        };
        opened.Open(m_port->GetHandle(), record);
        CheckCipher(*this, opened, highBit && accessClass != 0);
        return BoxTestResult::Passed;
    }
    catch (const Exception& error)
    {
        if (error.GetApiError() == api::Error::BoxLocked)
            return BoxTestResult::Locked;
        RecordEvent(*this, api::DiagnosisEvent::TestFailed, pass, error.GetApiError());
        return BoxTestResult::Failed;
    }
}

} // namespace zks
