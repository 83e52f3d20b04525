#include "install/ports/PortSystem.h"

namespace
{

void FillBus(BusLocation& location, const BusLocation& source)
{
    if (location.busType == BusLocation::kNoBus)
        location.busType = source.busType;
    if (location.busIndex == BusLocation::kNoBus)
        location.busIndex = source.busIndex;
}

} // namespace

BusLocation PortSystem::Locate(const CString& name)
{
    const BusLocation location = m_query(name).value_or(BusLocation{});
    FillBus(m_firstSeen, location);
    return location;
}

BusLocation PortSystem::Complete(BusLocation location) const
{
    if (location.address == BusLocation::kNoAddress)
        location.address = 0;
    FillBus(location, m_firstSeen);
    FillBus(location, {.busType = BusLocation::kIsaBus, .busIndex = 0});
    return location;
}
