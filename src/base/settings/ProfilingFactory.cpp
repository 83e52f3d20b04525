// The one place that knows every back end.

#include "base/SystemInfo.h"
#include "base/settings/Profiling.h"
#include "base/settings/ProfilingIni.h"
#include "base/settings/ProfilingIniMemBuff.h"
#include "base/settings/ProfilingWinIni.h"
#include "base/settings/ProfilingWinReg.h"
#include "base/settings/ProfilingXml.h"

namespace dxs
{

std::unique_ptr<ProfilingImpl> Profiling::CreateImpl(ProfilingType type)
{
    switch (type)
    {
    case ProfilingType::WinIni:
        return std::make_unique<ProfilingWinIni>(SystemInfo().IsWin9x());
    case ProfilingType::Xml:
        return std::make_unique<ProfilingXml>();
    case ProfilingType::UserRegistry:
        return std::make_unique<ProfilingWinReg>(ProfilingRoot::User);
    case ProfilingType::MachineRegistry:
        return std::make_unique<ProfilingWinReg>(ProfilingRoot::Machine);
    case ProfilingType::IniText:
        return std::make_unique<ProfilingIniMemBuff>();
    case ProfilingType::Ini:
        return std::make_unique<ProfilingIni>();
    default:
        return nullptr;
    }
}

} // namespace dxs
