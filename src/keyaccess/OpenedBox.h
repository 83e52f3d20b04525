#pragma once

#include "keyaccess/ZkApi.h"

namespace zks
{

/// Sole owner of a handle from ZkbOpen2, which it closes on every way out.
class OpenedBox
{
public:
    OpenedBox() = default;
    OpenedBox(const OpenedBox&) = delete;
    OpenedBox& operator=(const OpenedBox&) = delete;
    ~OpenedBox() { Close(); }

    /// Raises zks::Exception.
    void Open(api::Handle subsystem, const api::OpenRecord& record);
    void Close() noexcept;

    /// api::kNoHandle while no box is open.
    api::Handle GetHandle() const { return m_handle; }

private:
    api::Handle m_handle = api::kNoHandle;
};

/// Raises the port error for a failed opening or encryption; None stands for the API's last error. The location is
/// the port at which the box is open, if it is.
[[noreturn]] void ThrowBoxAccessError(const OpenedBox& box, api::Error code = api::Error::None);

} // namespace zks
