#include "simulator/Monitor.h"

#include <new>
#include <string>

namespace sim
{

Monitor::Monitor()
{
    // New memory is all zero, which is an Activity in which nothing has happened.
    const std::string name = "Local\\ZkSimulator." + std::to_string(::GetCurrentProcessId());
    m_mapping.Reset(
        ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Activity), name.c_str()));
    m_view.Reset(::MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(Activity)));
    if (!m_view)
        throw std::bad_alloc();
}

} // namespace sim
