#pragma once

// What a piece of code raises, as a value to assert on.

#include "base/Exception.h"

#include <gmock/gmock.h>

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

/// Matches a callable that raises the numbered error: `EXPECT_THAT([&] { file.Open(mode); }, test::Raises(IDS_ERR_X))`.
inline auto Raises(dxs::ErrorCode code)
{
    return testing::Throws<dxs::Exception>(testing::Property(&dxs::Exception::GetCode, code));
}

/// Like Raises, and "%1" and "%2" of the message must be these texts.
inline auto Raises(dxs::ErrorCode code, const std::string& first, const std::string& second = {})
{
    const auto parameter = [](std::size_t index, const std::string& text) {
        return testing::ResultOf([index](const dxs::Exception& error) { return error.GetParameter(index); }, text);
    };
    return testing::Throws<dxs::Exception>(
        testing::AllOf(testing::Property(&dxs::Exception::GetCode, code), parameter(0, first), parameter(1, second)));
}

} // namespace test
