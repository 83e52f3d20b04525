#include "keyaccess/Setting.h"

#include "base/Exception.h"

namespace zks
{

std::uint64_t ReadNumber(dxs::Profiling& store, const Setting& setting)
{
    try
    {
        if (!setting.storesDefault && !store.HasValue(setting.name))
            return setting.defaultNumber;
        return store.GetUIntInRange(setting.name, setting.defaultNumber, setting.maximum);
    }
    catch (const dxs::Exception&)
    {
        if (!setting.whenUnreadable)
            throw;
        return *setting.whenUnreadable;
    }
}

void WriteNumber(dxs::Profiling& store, const Setting& setting, std::uint64_t number)
{
    store.WriteUInt(setting.name, number);
}

} // namespace zks
