#include "bench/Usage.h"

#include "framework/Win32.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <span>

namespace
{

std::size_t g_allocated = 0;
std::size_t g_baseline = 0;
std::size_t g_peak = 0;

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (!block)
        throw std::bad_alloc();
    g_allocated += _msize(block);
    g_peak = std::max(g_peak, g_allocated);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block)
        g_allocated -= _msize(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

std::size_t HeapInUse()
{
    std::array<HANDLE, 64> heaps;
    std::size_t used = 0;
    for (const HANDLE heap : std::span(heaps).first(::GetProcessHeaps(heaps.size(), heaps.data())))
    {
        for (PROCESS_HEAP_ENTRY entry = {}; ::HeapWalk(heap, &entry);)
            used += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    }
    return used;
}

std::size_t OpenHandles()
{
    constexpr std::uintptr_t kHandleStep = 4;

    std::size_t count = 0;
    for (std::uintptr_t value = 1; value <= MAXWORD; ++value)
    {
        const auto handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        count += value % kHandleStep == 0 && ::GetHandleInformation(handle, &flags);
        count += ::GetObjectType(handle) != 0;
    }
    return count;
}

std::size_t TakePeakAllocation()
{
    const std::size_t peak = g_peak - g_baseline;
    g_peak = g_baseline = g_allocated;
    return peak;
}
