#include "keyaccess/OpenedBox.h"

#include "keyaccess/CallZkModule.h"
#include "keyaccess/Port.h"

#include <utility>

namespace zks
{

void OpenedBox::Open(api::Handle subsystem, const api::OpenRecord& record)
{
    Close();
    m_handle = ZkbOpen2(subsystem, api::OpenMode::ByRecord, nullptr, 0, 0, &record);
    if (m_handle == api::kNoHandle)
        ThrowBoxAccessError(*this);
}

void OpenedBox::Close() noexcept
{
    if (m_handle != api::kNoHandle)
        ZkbClose2(std::exchange(m_handle, api::kNoHandle));
}

void ThrowBoxAccessError(const OpenedBox& box, api::Error code)
{
    if (code == api::Error::None)
        code = ZkbGetLastError();

    Port port;
    api::OpenedEntryRecord record;
    if (box.GetHandle() != api::kNoHandle && ZkbQueryEntry2(box.GetHandle(), api::kNoSubCode, &record, sizeof(record)))
        port.SetNumber(record.portNumber);
    port.ThrowError(code);
}

} // namespace zks
