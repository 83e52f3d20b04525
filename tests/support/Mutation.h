#pragma once

// Hostile input for the readers of outside bytes.

#include "framework/Bytes.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace test
{

/// A copy of some bytes that ends where an inaccessible page begins, so that touching one byte too many crashes.
class GuardedBytes
{
public:
    explicit GuardedBytes(ByteView bytes);

    MutableByteView Get() const { return m_bytes; }

private:
    struct FreePages
    {
        void operator()(std::uint8_t* pages) const;
    };

    std::unique_ptr<std::uint8_t, FreePages> m_pages;
    MutableByteView m_bytes;
};

/// Calls `read` with `rounds` damaged copies of a sound sample, each against a guard page: bits flipped, fields set to
/// extreme numbers, pieces cut out, repeated or cut off. Every run gives the same copies.
///
/// `read` catches the numbered errors that it expects. Any other exception fails the test and names the round.
void ForEachMutation(ByteView sample, int rounds, const std::function<void(ByteView)>& read);

} // namespace test
