#include "base/Exception.h"

#include "language/LanguageModule.h"
#include "resources/ErrorIds.h"

#include <gtest/gtest.h>

using dxs::ErrorLocation;
using dxs::Exception;

namespace
{

// Built before main, whatever the order in which the linker put this file and the library.
const std::string g_earlyMessage = Exception(IDS_ERR_ITEM_NOT_FOUND).what() + dxs::StringBase::NewLine();

} // namespace

TEST(Exception, BuildsItsMessageFromNumberAndParameters)
{
    const test::App app;
    const std::pair<Exception, const char*> cases[] = {
        {Exception(IDS_ERR_FILE_OPEN, "x.ini"), "ruriru64: fatal error ZK1003 - file x.ini cannot be opened."},
        {Exception(IDS_ERR_OUT_OF_RANGE, "%2%3%4", "b", "c"), "ruriru64: error ZK2005 - value bc%4 out of range."},
        {Exception(IDS_ERR_FATAL_TEXT, "%1%2%3", "a", "b"), "ruriru64: fatal error - ab%3."},
        {Exception(IDS_ERR_ERROR_TEXT, "busy: %1", "port 2"), "ruriru64: error - busy: port 2."},
        {Exception(IDS_ERR_WARNING_TEXT, "late"), "ruriru64: warning - late."},
        {Exception(), "ruriru64: fatal error ZK0 - Undocumented/internal (0)."},
        {Exception(-1), "ruriru64: fatal error ZK-1 - Undocumented/internal (-1)."},
        {Exception(3999), "ruriru64: error ZK3999 - Undocumented/internal (3999)."},
        {Exception(4001, "a", "", "c"), "ruriru64: warning ZK4001 - Undocumented/internal (4001, a, c)."},
        {Exception(0x10000 + IDS_ERR_FILE_OPEN), "ruriru64: warning ZK66539 - Undocumented/internal (66539)."},
        {Exception(IDS_ERR_ITEM_NOT_FOUND, {}, {}, {}, "key"), "ruriru64, key: fatal error ZK1147 - item not found."},
    };
    for (const auto& [exception, expected] : cases)
        EXPECT_STREQ(exception.what(), expected);
}

TEST(Exception, SpeaksTheCurrentLanguage)
{
    test::App app;
    const Exception exception(IDS_ERR_FILE_NOT_FOUND, "x");
    app.SpeakGerman();
    EXPECT_STREQ(exception.what(), "ruriru64: schwerer Fehler ZK1001 - Datei x nicht gefunden.");
}

TEST(Exception, WorksBeforeThereIsAnApplication)
{
    EXPECT_EQ(g_earlyMessage, "base_tests: fatal error 1147 - item not found.\r\n");
}

TEST(Exception, AnEarlierMessageReadsAsTheLatest)
{
    const char* first = Exception(IDS_ERR_ITEM_NOT_FOUND).what();
    const std::string second = Exception(IDS_ERR_ERROR_TEXT, std::string(300, 'x')).what();
    EXPECT_EQ(first, second);
}

TEST(Exception, AFileErrorPutsTheFileFirst)
{
    const test::App app;
    EXPECT_STREQ(dxs::FileException(IDS_ERR_FILE_NOT_FOUND, "", ERROR_FILE_NOT_FOUND).what(),
                 "ruriru64: fatal error ZK1001 - file <none> not found.");
    EXPECT_STREQ(dxs::FileException(IDS_ERR_FILE_VERSION_TOO_OLD, test::TempPath("a.dxb"), 0, "2.0", {}, "list").what(),
                 "ruriru64, list: fatal error ZK1113 - file has version a.dxb. Needed version is 2.0 or higher.");
}

TEST(Exception, TheLocationReachesBackAsFarAsTheGuardsAreJoined)
{
    const struct
    {
        bool a, b, c;
        const char* expected;
    } cases[] = {{false, true, true, "A, B, C"},
                 {true, true, true, "A, B, C"},
                 {true, false, true, "B, C"},
                 {true, true, false, "C"}};
    for (const auto& joins : cases)
    {
        const ErrorLocation a("A", joins.a);
        const ErrorLocation b("B", joins.b);
        const ErrorLocation c("C", joins.c);
        EXPECT_EQ(Exception().GetLocation(), joins.expected);
    }
    EXPECT_EQ(Exception().GetLocation(), "");
}

TEST(Exception, AContextExtendsTheLocationOfOneExceptionOnly)
{
    const ErrorLocation file("A", false);
    EXPECT_EQ(Exception(IDS_ERR_ITEM_NOT_FOUND, {}, {}, {}, "K").GetLocation(), "A, K");
    EXPECT_EQ(Exception().GetLocation(), "A");
}
