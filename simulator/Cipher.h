#pragma once

// What a box does when it is opened and asked to encrypt. Both functions raise Failure, or reject the call.

#include "simulator/Library.h"

namespace sim
{

/// Makes sure that `record` opens an entry of `box`.
void CheckOpening(const Box& box, const api::OpenRecord& record);

/// Changes every byte of `data`, in such a way that doing it again with the same selection code restores it.
/// It is a stand-in that protects nothing.
void Encrypt(const Box& box, OpenedBox& opened, std::uint32_t selectionCode, MutableByteView data);

} // namespace sim
