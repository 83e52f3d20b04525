#include "ui/UfxException.h"

#include "resources/ErrorIds.h"

#include <gtest/gtest.h>

namespace
{

TEST(UfxException, LetsTheWindowsErrorChooseMessageInsertAndContext)
{
    const struct
    {
        DWORD osError;
        UINT code;
        const char* insert;
        const char* context;
    } cases[] = {
        {ERROR_PATH_NOT_FOUND, IDS_ERR_FOLDER_NOT_FOUND, R"("\\srv\a\b c")", ""},
        {ERROR_NOT_READY, IDS_ERR_DISK_NOT_READY, R"(\\srv\a)", R"(file "\\srv\a\b c")"},
        {ERROR_CRC, IDS_ERR_FILE_READ, R"(\\srv\a)", ""},
        {ERROR_INVALID_PARAMETER, IDS_ERR_FOLDER_CREATE, R"("\\srv\a\b c")", R"(file "\\srv\a\b c")"},
    };
    const CString path = R"(\\srv\a\b c)";
    for (const auto& [osError, code, insert, context] : cases)
    {
        SCOPED_TRACE(osError);
        ::SetLastError(osError);
        const CUfxFileException error = UfxMakeFileException(path, IDS_ERR_FOLDER_CREATE);
        EXPECT_EQ(error.GetOsError(), osError);
        EXPECT_EQ(error.GetFileName(), path);
        EXPECT_EQ(error.GetCode(), code);
        EXPECT_EQ(error.GetInserts()[0], insert);
        EXPECT_EQ(error.GetContext(), context);
    }
}

} // namespace
