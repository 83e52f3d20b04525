#pragma once

#include "framework/UniqueHandle.h"
#include "keyaccess/ZkApi.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sim
{

namespace api = zks::api;

/// One call of the simulated library.
struct Call
{
    api::Ordinal function{};
    api::Handle handle = 0;
    std::uint32_t subCode = 0;

    /// ControlSystem2: the value. Diagnose2: the argument. Open2: the entry number. Crypt2: the selection code.
    /// Others: the size of the buffer.
    std::uint32_t value = 0;

    /// Access2: "client@server". A written event: its values, as in "7 15". Otherwise empty.
    std::array<char, 64> detail{};

    std::uint32_t result = 0;
    api::Error error = api::Error::None;

    std::string_view Detail() const { return detail.data(); }
};

/// What the library has been asked to do.
struct Activity
{
    static constexpr std::size_t kMaxCalls = 65536;

    /// The library starts afresh, without handles or recorded events, whenever this changes.
    std::uint32_t session;

    /// Milliseconds by which a test has moved the library's clock on, so that it need not wait for it.
    std::uint64_t clockAhead;

    int openHandles;
    std::size_t rejectedCalls;
    std::array<std::size_t, api::kOrdinalCount> callCounts;
    std::size_t loggedCalls;
    std::array<Call, kMaxCalls> calls; ///< Later calls are only counted.
};

/// A view of the one Activity of this process. That lasts as long as any view does, so a test that holds one can
/// watch a library that another module loads and unloads.
class Monitor
{
public:
    /// Raises std::bad_alloc when the memory cannot be mapped.
    Monitor();

    Activity* operator->() const { return static_cast<Activity*>(m_view.Get()); }

private:
    UniqueKernelHandle m_mapping;
    UniqueHandle<void*, ::UnmapViewOfFile> m_view;
};

} // namespace sim
