#pragma once

#include "support/Errors.h"
#include "ui/UfxException.h"

namespace test
{

/// Matches a callable that raises the dialog library's error with this number.
inline auto RaisesUfx(UINT code)
{
    return testing::Throws<CUfxException>(testing::Property(&CUfxException::GetCode, code));
}

/// Like RaisesUfx, and "%1" and "%2" of the message must be these texts.
inline auto RaisesUfx(UINT code, const std::string& first, const std::string& second = {})
{
    return testing::Throws<CUfxException>(
        testing::AllOf(testing::Property(&CUfxException::GetCode, code),
                       testing::Property(&CUfxException::GetInserts, testing::ElementsAre(first, second, testing::_))));
}

/// Matches a callable that raises a CUfxFileException with this number for this Windows error.
inline auto RaisesUfxFile(UINT code, DWORD osError)
{
    return testing::Throws<CUfxFileException>(testing::AllOf(
        testing::Property(&CUfxException::GetCode, code), testing::Property(&CUfxFileException::GetOsError, osError)));
}

} // namespace test
