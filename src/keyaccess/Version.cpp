#include "keyaccess/Version.h"

#include "base/Exception.h"
#include "keyaccess/CallZkModule.h"
#include "resources/ErrorIds.h"

namespace zks
{
namespace
{

api::VersionRecord MakeRecord(VersionWord version)
{
    return {.major = HIBYTE(version), .minor = LOBYTE(version), .level = api::kReleaseLevel};
}

template <typename Record>
Record QueryRecord(api::Handle subsystem, api::InfoQuery query)
{
    const VersionWord version = QueryVersion(subsystem);
    Record record;
    if (version >= api::kVersionWithVersionRecords && ZkbQueryInfo2(subsystem, query, &record, sizeof(record)))
        return record;
    return Record{MakeRecord(version)};
}

} // namespace

VersionWord QueryVersion(api::Handle subsystem)
{
    return api::SwapVersionBytes(ZkbGetVersion2(subsystem));
}

api::VersionRecord QueryVersionRecord(api::Handle subsystem)
{
    return QueryRecord<api::VersionRecord>(subsystem, api::InfoQuery::LocalVersion);
}

api::SystemVersionRecord QuerySystemVersionRecord(api::Handle subsystem, api::InfoQuery query)
{
    return QueryRecord<api::SystemVersionRecord>(subsystem, query);
}

VersionWord RequireVersion(const api::VersionRecord& record)
{
    if (record.major == 0)
        throw dxs::Exception(IDS_ERR_NO_DRIVER);
    return api::MakeVersion(record.major, record.minor);
}

dxs::StringBase FormatVersion(VersionWord version)
{
    return Printf("%u.%02u", HIBYTE(version), LOBYTE(version));
}

} // namespace zks
