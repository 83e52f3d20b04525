/*
 * Pins the text rules of StringBase: placeholders, resources, case, number output and cutting.
 * Texts from resources depend on the application object and on the language module it has loaded,
 * so those tests create a test::App first. StringOld appears beside it as the printf-style variant
 * with a limited length.
 */
#include "base/StringBase.h"

#include "base/FileString.h"
#include "language/LanguageModule.h"
#include "resources/BaseIds.h"
#include "resources/ErrorIds.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <limits>

using dxs::StringBase;

namespace
{

constexpr const char* kNull = nullptr;
constexpr std::uint32_t kIdWithoutText = IDS_ERR_NETWORK_UNDOCUMENTED_1;

} // namespace

TEST(StringBase, FillsPlaceholdersOneNumberAfterTheOther)
{
    // Numbers are filled in rising order, and text put in for one number is searched for the later
    // ones: "%1" becomes "%2" and then "z". Filling stops at the first number that the text lacks,
    // so "%2" alone stays as it is. A doubled percent sign is no escape: in "%%1" the "%1" is
    // still replaced.
    const struct
    {
        const char *text, *first, *second, *expected;
    } cases[] = {
        {"%2 %1 %2", "x", "y", "y x y"}, {"%1 %3", "a", "b", "a %3"}, {"%2", "a", "b", "%2"},
        {"%1", "%2", "z", "z"},          {"%1", "%1%1", "z", "%1%1"}, {"100%% %1", "ok", "", "100%% ok"},
        {"%%1", "x", "", "%x"},          {"50%", "a", "", "50%"},     {"%10", "a", "", "a0"},
        {"<%1>", kNull, "", "<>"},       {kNull, "a", "b", ""},       {"%1", "%2%3%4", "b", "b%3%4"},
    };
    for (const auto& [text, first, second, expected] : cases)
        EXPECT_EQ(StringBase::FromFormat(text, first, second), expected);

    // Placeholders have one digit, so the tenth argument has no place, not even at the character
    // that follows '9'.
    EXPECT_EQ(StringBase::FromFormat("%1%2%3%4%5%6%7%8%9%:", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"),
              "abcdefghi%:");
}

TEST(StringBase, MayBeItsOwnArgument)
{
    StringBase text = "a%1";
    // The arguments refer to the text being changed, so its old value must last until the result
    // is built.
    text.Format(text, text);
    EXPECT_EQ(text, "aa%1");
    // Both letters of "aa%1" become "aa%1", and the inserted ones are not searched again.
    EXPECT_EQ(text.ReplaceAll("a", text), 2U);
    EXPECT_EQ(text, "aa%1aa%1%1");
    EXPECT_EQ(text.ReplaceAll("", "x"), 0U);
}

TEST(StringBase, LoadsTheTranslationFirstAndItsOwnTextOtherwise)
{
    test::App app;
    EXPECT_EQ(StringBase::FromId(IDS_ERR_FILE_NOT_FOUND, "x"), "file x not found");

    app.SpeakGerman();
    EXPECT_EQ(StringBase::FromId(IDS_ERR_FILE_NOT_FOUND, "x"), "Datei x nicht gefunden");
    // The German module lacks this text, so the program's own one is used.
    EXPECT_EQ(StringBase::FromId(IDS_ERR_FILE_OPEN, "x"), "file x cannot be opened");
    EXPECT_EQ(StringBase::FromId(IDS_PRESS_ANY_KEY).size(), 511U);

    StringBase text = "old";
    EXPECT_FALSE(text.LoadString(kIdWithoutText));
    // A failed load empties the text instead of keeping "old".
    EXPECT_EQ(text, "");
}

TEST(StringBase, OldTextsFollowPrintfAndAreCut)
{
    test::App app;
    app.SpeakGerman();

    EXPECT_EQ(dxs::StringOld::FromId(IDS_VERSION_LEVEL, StringBase("Stufe"), 42), "Stufe Nr. 00042");
    // The result is cut at 1023 characters, which here drops the number as well.
    EXPECT_EQ(dxs::StringOld::FromId(IDS_VERSION_LEVEL, std::string(2000, 'x'), 42), std::string(1023, 'x'));
    EXPECT_EQ(dxs::StringOld::FromId(kIdWithoutText, 42), "");
}

TEST(StringBase, UpperCaseFollowsTheCodePageButLowerCaseDoesNot)
{
    EXPECT_EQ(StringBase("az\xE4").MakeUpper(), "AZ\xC4");
    // '@' and '[' are the neighbours of 'A' and 'Z' and show that the range is exact.
    EXPECT_EQ(StringBase("@AZ[\xC4").MakeLower(), "@az[\xC4");

    EXPECT_EQ(StringBase("\xE4z").CompareNoCase("\xC4Z"), 0);
    EXPECT_LT(StringBase("abc").CompareNoCase("ABD"), 0);
    EXPECT_LT(StringBase("").CompareNoCase("a"), 0);
    // '_' lies between the upper-case and the lower-case letters, so this order holds only if both
    // sides are compared in upper case.
    EXPECT_GT(StringBase("_").CompareNoCase("a"), 0);
    EXPECT_GT(StringBase("\xE4").CompareNoCase("z"), 0);
}

TEST(StringBase, AppendsNumbersAndCutsPieces)
{
    StringBase text;
    text = 'x';
    text.AppendLong(-5).AppendUInt64(std::numeric_limits<std::uint64_t>::max()).AppendFormat("|%02X", 10);
    EXPECT_EQ(text, "x-518446744073709551615|0A");

    EXPECT_EQ(text.Left(3), "x-5");
    EXPECT_EQ(text.Right(2), "0A");
    EXPECT_EQ(text.Left(100), text);
    EXPECT_EQ(text.Right(100), text);

    text[3] = '\0';
    // Without a length, the text ends at its first NUL.
    text.ReleaseBuffer();
    EXPECT_EQ(text, "x-5");
    text.ReleaseBuffer(1);
    EXPECT_EQ(text, "x");
    text = {};
    EXPECT_EQ(text, "");
}

TEST(StringBase, ShowsAsATextInFailures)
{
    const char* expected = "b";
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(StringBase("a"), expected), R"(Which is: "b")");
    EXPECT_EQ(testing::PrintToString(std::tuple(StringBase("a\n"), dxs::StringOld("b"), dxs::FileString("c"))),
              R"(("a\n", "b", "c"))");
}
