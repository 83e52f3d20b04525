#include "panel/ThisApp.h"

#include "resources/ErrorIds.h"
#include "support/Driver.h"
#include "support/StaticObjects.h"
#include "ui/UfxException.h"

#include <gmock/gmock.h>

namespace
{

using testing::HasSubstr;

class ThisAppErrors : public testing::Test, protected test::StaticObjects
{
protected:
    /// What the user is told about an error in a window procedure; empty for nothing.
    std::string ReportOf(const CException& error)
    {
        const test::Session call([&] { return app.ProcessWndProcException(error, {}); });
        return test::IsMessageBoxOpen() ? test::AnswerMessageBox() : "";
    }
};

TEST_F(ThisAppErrors, AreReportedWithTheirParameters)
{
    EXPECT_THAT(ReportOf(CUfxException(IDS_ERR_FILE_VERSION_TOO_OLD, "1.00", "2.31")),
                HasSubstr("version 1.00. Needed version is 2.31"));
    EXPECT_THAT(ReportOf(CUfxFileException(IDS_ERR_FILE_NOT_FOUND, {}, "lost.txt", ERROR_FILE_NOT_FOUND)),
                HasSubstr("lost.txt"));
    EXPECT_THAT(ReportOf(CMemoryException()), HasSubstr("no more RAM available"));
    EXPECT_EQ(ReportOf(CResourceException()), "Internal application error.");
    EXPECT_EQ(ReportOf(CUserException()), "");
}

} // namespace
