#pragma once

#include "base/Exception.h"
#include "resources/ErrorIds.h"

#include <cstdint>

namespace dxs
{

/// IDS_ERR_REG_ACCESS for a write that Windows refused. It carries the reason because the thread's last error does not
/// survive a throw: the C++ runtime resets it.
class RefusedWrite : public Exception
{
public:
    RefusedWrite(const StringBase& name, const StringBase& place, std::uint32_t systemError)
        : Exception(IDS_ERR_REG_ACCESS, name, place), m_systemError(systemError)
    {
    }

    [[nodiscard]] std::uint32_t GetSystemError() const { return m_systemError; }

private:
    std::uint32_t m_systemError;
};

} // namespace dxs
