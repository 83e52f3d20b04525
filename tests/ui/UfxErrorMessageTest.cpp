#include "ui/UfxErrorMessage.h"

#include "framework/ScopeExit.h"
#include "resources/ErrorIds.h"
#include "support/Driver.h"
#include "support/UfxErrors.h"
#include "ui/UfxAppValues.h"

namespace
{

using enum UfxMessageFormat;

CString TextOf(const CUfxException& exception, UfxMessageOptions options = {})
{
    options.format |= NoOutput;
    return CUfxErrorMessage(options).Report(exception);
}

bool ShowsIcon(HWND box, const char* icon)
{
    for (auto child = WindowRef(box).GetWindow(GW_CHILD); child; child = child.GetWindow(GW_HWNDNEXT))
    {
        if (reinterpret_cast<HICON>(child.SendMessage(STM_GETICON)) == ::LoadIconA(nullptr, icon))
            return true;
    }
    return false;
}

TEST(UfxErrorMessage, ComposesContextSeverityNumberAndText)
{
    const std::pair<CUfxException, const char*> cases[] = {
        {CUfxException(IDS_ERR_OUT_OF_RANGE, "65535", "", "", "time-out"),
         "Time-out:\nError 2005 - \nValue 65535 out of range."},
        {CUfxException(IDS_ERR_FILE_OPEN, "50%2", "x"), "Fatal error 1003 - \nFile 50%2 cannot be opened."},
        {CUfxException(IDS_ERR_ERROR_TEXT, "bad %1 and\nthen %2", "x", "y"), "Error - \nBad x and\nThen y."},
        {CUfxException(IDS_ERR_WARNING_TEXT), "Warning - \nUndocumented/internal (4000)."},
        {CUfxException(1999), "Fatal error 1000 - \nUndocumented/internal (1999)."},
        {CUfxException(3999), "Error 2000 - \nUndocumented/internal (3999)."},
    };
    for (const auto& [exception, text] : cases)
        EXPECT_EQ(TextOf(exception), text);
}

TEST(UfxErrorMessage, PrintsOneLineFromBuiltInTables)
{
    constexpr UfxMessageTable::Entry kMisplaced[] = {{2001, "not this"}, {2002, "nor this"}};
    constexpr UfxMessageTable::Entry kErrors[] = {{2001, "no %1"}};
    const UfxMessageTable tables[] = {{kMisplaced, UfxSeverity::Warning}, {kErrors, UfxSeverity::Error}};
    CUfxErrorMessage message({.format = Console | OneLine | ProgramName | BuiltInTexts,
                              .tables = tables,
                              .defaultContext = "line 1",
                              .codePrefix = "ZK"});

    testing::internal::CaptureStdout();
    message.Report(CUfxException(2001, "luck"));
    message.Report(CUfxException(2002, "", "", "", "own"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ui_tests, line 1: error ZK2001 - no luck.\n"
                                                      "ui_tests, own: error ZK2000 - undocumented/internal (2002).\n");
}

TEST(UfxErrorMessage, CutsAnOverlongMessage)
{
    const CString overlong(5000, 'x');
    EXPECT_EQ(TextOf(CUfxException(IDS_ERR_BAD_PATH, overlong, "", "", overlong)).size(), 1023U);

    const test::Session report([&] { TextOf(CUfxException(IDS_ERR_OUT_OF_MEMORY), {.codePrefix = overlong}); });
    EXPECT_EQ(test::AnswerMessageBox().size(), 127U);
}

TEST(UfxErrorMessage, ShowsABoxAndReturnsTheSeverityOrTheAnswer)
{
    const struct
    {
        UINT code;
        UINT style;
        const char* icon;
        UINT button;
        int result;
        const char* text;
    } cases[] = {
        {IDS_ERR_BAD_PATH, MB_OK, IDI_HAND, IDOK, 1, "Fatal error 1016 - \nBad file/folder: x."},
        {IDS_ERR_WARNING_TEXT, MB_OK, IDI_EXCLAMATION, IDOK, -1, "Warning - \nX."},
        {IDS_ERR_ERROR_TEXT, MB_YESNO | MB_ICONHAND, IDI_EXCLAMATION, IDNO, IDNO, "Error - \nX."},
        {IDS_ERR_OUT_OF_MEMORY, MB_YESNO, IDI_HAND, IDOK, IDOK, "Fatal error 1014 - no more RAM available."},
    };
    for (const auto& entry : cases)
    {
        test::Session report([&] { return UfxShowException(CUfxException(entry.code, "x"), entry.style); });
        EXPECT_TRUE(ShowsIcon(test::TopDialog().Handle(), entry.icon)) << entry.code;
        EXPECT_EQ(test::AnswerMessageBox(entry.button), entry.text);
        EXPECT_EQ(report.Result(), entry.result);
    }
}

TEST(UfxErrorMessage, HandsTheApplicationOnlyTheCodesInRange)
{
    std::vector<UINT> handled;
    const ScopedValue handler(UfxGetAppValues().errorHandler,
                              [&](const CUfxException& error, UINT) { handled.push_back(error.GetCode()); });
    const auto report = [](UINT code) {
        try
        {
            UfxThrowFileException("file", code, ERROR_SUCCESS);
        }
        catch (const CUfxException& error)
        {
            UfxAppReportError(error, 2000);
        }
    };

    report(2000);
    report(6000);
    EXPECT_THROW(report(1999), CUfxFileException);
    EXPECT_THROW(report(6001), CUfxFileException);
    EXPECT_THAT(handled, testing::ElementsAre(2000, 6000));
}

} // namespace
