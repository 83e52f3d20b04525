#include "panel/ThisSubSystem.h"

#include "keyaccess/Exception.h"
#include "panel/ScanUser.h"
#include "panel/ThisApiInfo.h"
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
    return IsLocal() ? dxs::StringBase("(" + dxs::StringBase::FromId(IDS_LOCAL) + ")") : GetServerName();
}

CThisPort* CThisSubSystem::GetFirstPort(ThisApiInfo& apiInfo, const ScanUser& user)
{
    std::deque<CThisPort>& ports = GetPorts(apiInfo, user);
    return ports.empty() ? nullptr : &ports.front();
}

std::deque<CThisPort>& CThisSubSystem::GetPorts(ThisApiInfo& apiInfo, const ScanUser& user)
{
    if (!m_thisPorts)
    {
        std::deque<CThisPort> ports;
        if (!IsLocal() || apiInfo.IsApiPresent())
        {
            try
            {
                for (const dxs::StringBase& name : EnumPorts())
                    ports.emplace_back(*this, name);
            }
            catch (const zks::Exception& error)
            {
                // A driver that cannot list its ports must not keep the user from the pages that mend it.
                user.ReportError(error);
                ports.clear();
            }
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
