#pragma once

#include "framework/Win32.h"

namespace dxs
{

/// A lock that the thread holding it may take again.
class CriticalSection
{
public:
    CriticalSection() { ::InitializeCriticalSection(&m_section); }
    ~CriticalSection() { ::DeleteCriticalSection(&m_section); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

private:
    friend class CriticalSectionLock;

    CRITICAL_SECTION m_section{};
};

/// Holds a critical section for the length of a scope.
class [[nodiscard]] CriticalSectionLock
{
public:
    explicit CriticalSectionLock(CriticalSection& section) : m_held(section.m_section)
    {
        ::EnterCriticalSection(&m_held);
    }
    ~CriticalSectionLock() { ::LeaveCriticalSection(&m_held); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CRITICAL_SECTION& m_held;
};

} // namespace dxs
