#pragma once

#include "base/StringBase.h"
#include "keyaccess/ZkApi.h"

#include <cstdint>

namespace zks
{

/// A version as major * 256 + minor (api::MakeVersion), so that it compares as a number. 0: nothing has answered.
using VersionWord = std::uint16_t;

/// Asks for the version of the library (api::kLibraryHandle), the local driver or a server. Never raises.
VersionWord QueryVersion(api::Handle subsystem);

/// The full version of the same. Where the API delivers no record, one of release level is made from QueryVersion.
/// Never raises.
api::VersionRecord QueryVersionRecord(api::Handle subsystem);
/// The same in the long form, which also covers a server's program.
api::SystemVersionRecord QuerySystemVersionRecord(api::Handle subsystem, api::InfoQuery query);

/// The version in `record`. Raises IDS_ERR_NO_DRIVER when nothing has answered.
VersionWord RequireVersion(const api::VersionRecord& record);

/// Such as "2.05".
dxs::StringBase FormatVersion(VersionWord version);

} // namespace zks
