#pragma once

// What a piece of code raises, as a value to assert on.

#include "base/Exception.h"

#include <optional>

namespace test
{

/// The exception of the given type that `action` raises, if any.
template <typename Error = dxs::Exception, typename Action>
std::optional<Error> Raised(Action action)
{
    try
    {
        static_cast<void>(action());
        return std::nullopt;
    }
    catch (const Error& error)
    {
        return error;
    }
}

/// The number of the error that `action` raises; 0 when it succeeds.
template <typename Action>
dxs::ErrorCode ErrorOf(Action action)
{
    const auto error = Raised(action);
    return error ? error->GetCode() : 0;
}

} // namespace test
