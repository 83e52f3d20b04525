#include "panel/ExportError.h"

#include "base/Exception.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"

#include <gtest/gtest.h>

#include <new>

namespace
{

template <typename Error>
ExportError LastErrorFor(const Error& error)
{
    ExportErrorState state;
    EXPECT_FALSE(RunExport(state, [&]() -> ExportError { throw error; }));
    return state.lastError;
}

TEST(ExportError, EveryExceptionBecomesALastError)
{
    EXPECT_EQ(LastErrorFor(CUfxException(IDS_ERR_NO_HTML_HELP)), ExportError::DialogLibrary);
    EXPECT_EQ(LastErrorFor(dxs::Exception(IDS_ERR_FILE_NOT_FOUND)), ExportError::BaseLibrary);
    EXPECT_EQ(LastErrorFor(CMemoryException()), ExportError::NoRoom);
    EXPECT_EQ(LastErrorFor(std::bad_alloc()), ExportError::NoRoom);
    EXPECT_EQ(LastErrorFor(CResourceException()), ExportError::Unexpected);
    EXPECT_EQ(LastErrorFor(std::out_of_range("")), ExportError::Unexpected);
}

} // namespace
