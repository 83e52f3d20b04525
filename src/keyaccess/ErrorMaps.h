#pragma once

// From the API's error codes to messages. What a code means depends on what was asked.

#include "base/StringBase.h"
#include "keyaccess/Exception.h"
#include "keyaccess/ZkApi.h"

#include <cstdint>

namespace zks
{

/// Lets a message id, all of which lie above the API's codes, travel in place of one.
constexpr api::Error AsErrorCode(std::uint32_t messageId)
{
    return static_cast<api::Error>(messageId);
}

/// For ports and boxes. With a message id, the API error is None.
Exception MapPortError(api::Error code, const ErrorParameters& parameters);

/// With a message id, the API error of these two is the API's last one.
Exception MapSubSystemError(api::Error code, const dxs::StringBase& parameter);
Exception MapInformationError(api::Error code, const dxs::StringBase& parameter);

} // namespace zks
