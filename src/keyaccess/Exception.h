#pragma once

#include "base/Exception.h"
#include "base/StringBase.h"
#include "keyaccess/ZkApi.h"

namespace zks
{

/// A failed call of the API library. The message does not show the API's code; callers may tell failures apart by it.
class Exception : public dxs::Exception
{
public:
    Exception(const dxs::Exception& error, api::Error apiError) : dxs::Exception(error), m_apiError(apiError) {}

    api::Error GetApiError() const { return m_apiError; }

private:
    api::Error m_apiError;
};

/// The texts for "%1" to "%3" of a message. A message that shows the API's code has that in place of the first.
struct ErrorParameters
{
    dxs::StringBase first{};
    dxs::StringBase second{};
    dxs::StringBase third{};
};

} // namespace zks
