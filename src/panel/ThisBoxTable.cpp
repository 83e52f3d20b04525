#include "panel/ThisBoxTable.h"

#include "framework/ScopeExit.h"
#include "framework/WaitCursor.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/Exception.h"

#include <algorithm>

namespace
{

/// Runs `read` until it succeeds or the user gives up.
template <typename Read>
bool ReadWithRetry(const ScanUser& user, Read read)
{
    for (;;)
    {
        try
        {
            read();
            return true;
        }
        catch (const zks::Exception& error)
        {
            if (!user.WantsRetry(error))
                return false;
        }
    }
}

} // namespace

void ThisBoxTable::Refresh(ScanRange range, ScanDisplay display)
{
    if (m_boxesBuilt || m_scanning)
        return;

    const ScopedValue scanning(m_scanning, true);
    const CWaitCursor waitCursor;
    const CDlgShowScan::Use progress(m_scanDialog, display == ScanDisplay::Progress);

    Clear();
    for (const auto& subSystem : GetSubSystems(range, display))
        ScanSubSystem(*subSystem);
    m_boxesBuilt = true;
}

std::span<const std::unique_ptr<CThisSubSystem>> ThisBoxTable::GetSubSystems(ScanRange range, ScanDisplay display)
{
    if (m_subSystemsBuilt)
        return m_subSystems;

    const CDlgShowScan::Use progress(m_scanDialog, display == ScanDisplay::Progress);
    m_scanDialog.ShowProgress(nullptr);

    m_subSystems.clear();
    m_subSystems.push_back(std::make_unique<CThisSubSystem>());
    try
    {
        if (range == ScanRange::Network)
            OpenServers();
    }
    catch (const dxs::Exception& error)
    {
        m_user.ReportError(error);
        return {};
    }
    m_subSystemsBuilt = true;
    return m_subSystems;
}

void ThisBoxTable::FreeBoxes()
{
    if (!m_scanning)
        Clear();
}

void ThisBoxTable::Reset()
{
    Clear();
    m_boxGeneration = 1;
}

std::span<const std::unique_ptr<CThisBox>> ThisBoxTable::GetBoxList()
{
    Refresh(ScanRange::Local, ScanDisplay::Progress);
    if (m_scanning)
        return {};
    return m_boxes;
}

CThisBox* ThisBoxTable::FirstBox()
{
    if (GetBoxList().empty())
        return nullptr;
    CThisBox* first = m_boxes.front().get();
    return first->IsPlaceholder() ? first->Next() : first;
}

CThisBox* ThisBoxTable::FirstBoxWithFlags(BoxSelection mask)
{
    CThisBox* first = FirstBox();
    return !first || first->IsSelected(mask) ? first : first->NextWithFlags(mask);
}

void ThisBoxTable::Clear()
{
    m_boxGeneration = std::max<Generation>(m_boxGeneration + 1, 1);
    m_boxesBuilt = false;
    // The boxes point at the ports of the subsystems.
    m_boxes.clear();
    FreeSubSystems();
}

void ThisBoxTable::FreeSubSystems()
{
    m_subSystemsBuilt = false;
    m_subSystems.clear();
    m_apiInfo.ResetServerList();
}

void ThisBoxTable::OpenServers()
{
    const int count = m_apiInfo.GetServerCount();
    for (int index = 0; index < count; ++index)
    {
        auto server = std::make_unique<CThisSubSystem>();
        server->OpenServer(m_apiInfo, index);
        // Raises for a server that has no driver.
        server->GetVersion();
        m_subSystems.push_back(std::move(server));
    }
}

void ThisBoxTable::ScanSubSystem(CThisSubSystem& subSystem)
{
    m_scanDialog.ShowProgress(&subSystem);
    if (!subSystem.GetFirstPort(m_apiInfo, m_user))
        return;

    if (subSystem.IsLocal())
    {
        m_settings.MarkLocalScan(true);
        ZkbControlSystem2(zks::api::kLocalHandle, zks::api::ControlCode::Scan, nullptr, zks::api::kControlBeginScan);
    }
    for (CThisPort& port : GetPorts(subSystem))
        ScanPort(port);
    if (subSystem.IsLocal())
        m_settings.MarkLocalScan(false);
}

void ThisBoxTable::ScanPort(CThisPort& port)
{
    m_scanDialog.ShowProgress(&port.GetOwner(), &port);
    const int count = ReadWithRetry(m_user, [&] { port.ListBoxes(true); }) ? port.GetBoxCount() : 0;
    if (count == 0)
        m_boxes.push_back(std::make_unique<CThisBox>(m_boxes, port, CThisBox::kPlaceholder));

    for (int index = 0; index < count; ++index)
    {
        m_scanDialog.ShowProgress(&port.GetOwner(), &port, index);
        auto box = std::make_unique<CThisBox>(m_boxes, port, index);
        const auto read = [&] {
            box->GetEntries();
            box->GetHeader();
        };
        if (ReadWithRetry(m_user, read))
            m_boxes.push_back(std::move(box));
    }
}
