#pragma once

// What the process holds.

#include <cstddef>

/// The bytes in use on all heaps.
std::size_t HeapInUse();

/// Kernel handles and drawing objects. Wine has no counters for them, so every possible value is tried.
std::size_t OpenHandles();

/// The most that this program's own `new` has held beyond what it held at the last call.
std::size_t TakePeakAllocation();
