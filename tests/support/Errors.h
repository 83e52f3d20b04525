#pragma once

#include "base/Exception.h"

#include <gmock/gmock.h>

namespace test
{

/// Matches a callable that raises the numbered error: `EXPECT_THAT([&] { file.Open(mode); }, test::Raises(IDS_ERR_X))`.
inline auto Raises(dxs::ErrorCode code)
{
    return testing::Throws<dxs::Exception>(testing::Property(&dxs::Exception::GetCode, code));
}

} // namespace test
