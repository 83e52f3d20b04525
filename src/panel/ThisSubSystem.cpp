#include "panel/ThisSubSystem.h"

#include "panel/ThisApp.h"
#include "resources/KeyAccessIds.h"
#include "resources/PanelIds.h"

#include <utility>

CThisPort::CThisPort(CThisSubSystem& owner, const dxs::StringBase& name) : m_owner(owner)
{
    SetSubSystem(&owner);
    SetName(name);
    // Asked now, so that the port keeps its number when the server goes away.
    GetNumber();
}

dxs::StringBase CThisSubSystem::GetDisplayName() const
{
    return IsLocal() ? dxs::StringBase("(" + LoadResourceText(IDS_LOCAL) + ")") : GetServerName();
}

std::deque<CThisPort>& CThisSubSystem::GetPorts()
{
    if (!m_thisPorts)
    {
        std::deque<CThisPort> ports;
        if (!IsLocal() || ThisApp().GetApiInfo().IsApiPresent())
        {
            for (const dxs::StringBase& name : EnumPorts())
                ports.emplace_back(*this, name);
        }
        m_thisPorts = std::move(ports);
    }
    return *m_thisPorts;
}

std::vector<CString> CThisSubSystem::ReadDiagnosisLines(bool full)
{
    m_diagnosisLines.clear();
    WriteDiagnosisReport(IDS_DIAGNOSIS_EVENT_BASE, kFirstHexEvent, full);
    return std::exchange(m_diagnosisLines, {});
}
