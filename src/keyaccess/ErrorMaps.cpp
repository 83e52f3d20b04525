#include "keyaccess/ErrorMaps.h"

#include "keyaccess/CallZkModule.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <span>
#include <string>

namespace zks
{
namespace
{

using api::Error;

constexpr std::int32_t kFirstMessageId = 1000;

struct Message
{
    Error code;
    dxs::ErrorCode id;
};

constexpr Message kPortMessages[] = {
    {Error::PortNotAvailable, IDS_ERR_PORT_NOT_AVAILABLE},
    {Error::PortInUse, IDS_ERR_PORT_BUSY},
    {Error::NoBoxAtPort, IDS_ERR_NO_BOX},
    {Error::PowerTooLow, IDS_ERR_BOX_POWER},
    {Error::LimitReached, IDS_ERR_LIMIT_COUNTER},
    {Error::Expired, IDS_ERR_BOX_EXPIRED},
    {Error::BoxLocked, IDS_ERR_BOX_LOCKED},
};

constexpr Message kNetworkMessages[] = {
    {Error::NetworkNotReady, IDS_ERR_NETWORK_NOT_READY},
    {Error::ServerBusy, IDS_ERR_NETWORK_UNDOCUMENTED_1},
    {Error::ServerRefused, IDS_ERR_NETWORK_UNDOCUMENTED_2},
    {Error::ServerNotFound, IDS_ERR_SERVER_NOT_FOUND},
};

std::int32_t NumberOf(Error code)
{
    return static_cast<std::int32_t>(code);
}

bool IsMessageId(Error code)
{
    return NumberOf(code) >= kFirstMessageId;
}

Exception MakeError(dxs::ErrorCode id, const ErrorParameters& parameters, Error apiError)
{
    return {dxs::Exception(id, parameters.first, parameters.second, parameters.third), apiError};
}

/// A code without a message of its own is shown as a number in the message `fallbackId`.
Exception MapCode(Error code, std::span<const Message> messages, dxs::ErrorCode fallbackId, ErrorParameters parameters)
{
    if (const auto message = std::ranges::find(messages, code, &Message::code); message != messages.end())
        return MakeError(message->id, parameters, code);
    parameters.first = std::to_string(NumberOf(code));
    return MakeError(fallbackId, parameters, code);
}

} // namespace

Exception MapPortError(Error code, const ErrorParameters& parameters)
{
    if (IsMessageId(code))
        return MakeError(NumberOf(code), parameters, Error::None);
    const bool physical = code >= Error::FirstPhysical && code <= Error::LastPhysical;
    return MapCode(code, kPortMessages, physical ? IDS_ERR_BOX_PHYSICAL : IDS_ERR_BOX_COMMUNICATION, parameters);
}

Exception MapSubSystemError(Error code, const dxs::StringBase& parameter)
{
    if (code == Error::EntryNotFound)
        return MakeError(IDS_ERR_NO_MATCHING_BOX, {parameter}, code);
    return MapInformationError(code, parameter);
}

Exception MapInformationError(Error code, const dxs::StringBase& parameter)
{
    if (IsMessageId(code))
        return MakeError(NumberOf(code), {parameter}, ZkbGetLastError());
    return MapCode(code, kNetworkMessages, IDS_ERR_BOX_COMMUNICATION, {parameter});
}

} // namespace zks
