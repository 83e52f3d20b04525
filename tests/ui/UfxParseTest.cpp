#include "ui/UfxParse.h"

#include "framework/ScopeExit.h"
#include "resources/ErrorIds.h"
#include "support/Isolated.h"
#include "support/Mutation.h"
#include "support/UfxErrors.h"

namespace
{

using test::RaisesUfx;

std::string Rest(CUfxParse& scanner)
{
    scanner.BeginToken();
    return scanner.GetToken(UfxTokenEnd::EndOfText);
}

TEST(UfxParse, ReadsNumbersInEveryRadix)
{
    using enum UfxNumber;
    const struct
    {
        const char* text;
        UfxNumber flags;
        std::uint32_t value;
        const char* rest;
    } cases[] = {
        {"4294967295", None, 0xFFFFFFFF, ""},
        {"99999999999999999999999x", NoOverflowError, 0xFFFFFFFF, "x"},
        {"0X1fg", None, 31, "g"},
        {"0x00FFFFFFFF", None, 0xFFFFFFFF, ""},
        {"010 ", None, 10, " "},
        {"0178", Octal, 15, "8"},
        {"18", Octal, 18, ""},
        {"\t\xA0 2F8 /S", Hexadecimal | SkipBlanks, 0x2F8, "/S"},
        {"0", Hexadecimal, 0, ""},
        {"123456789", Hexadecimal | NoOverflowError, 0x23456789, ""},
    };
    for (const auto& [text, flags, value, rest] : cases)
    {
        CUfxParse scanner(text);
        EXPECT_EQ(scanner.ParseNumber(flags), value) << text;
        EXPECT_EQ(Rest(scanner), rest) << text;
    }
}

TEST(UfxParse, NamesTheTokenThatIsNoGoodNumber)
{
    const struct
    {
        const char* text;
        std::uint32_t maximum;
        UINT code;
        const char* token;
    } cases[] = {
        {"4294967296:1", CUfxParse::kNoMaximum, IDS_ERR_OUT_OF_RANGE, "4294967296"},
        {"0x100000000", CUfxParse::kNoMaximum, IDS_ERR_OUT_OF_RANGE, "0x10000000"},
        {"040000000000", CUfxParse::kNoMaximum, IDS_ERR_OUT_OF_RANGE, "04000000000"},
        {"256x", 255, IDS_ERR_OUT_OF_RANGE, "256"},
        {"0x 1", 255, IDS_ERR_NUMBER_EXPECTED, "0x"},
        {"abc def", 255, IDS_ERR_NUMBER_EXPECTED, "abc"},
        {"", 255, IDS_ERR_NUMBER_EXPECTED, ""},
    };
    for (const auto& entry : cases)
    {
        EXPECT_THAT([&] { CUfxParse(entry.text).ParseNumber(UfxNumber::Octal, entry.maximum); },
                    RaisesUfx(entry.code, entry.token));
    }
    EXPECT_EQ(CUfxParse("255").ParseDecimal(UfxNumber::None, 255), 255U);
    EXPECT_THAT([] { CUfxParse("-1").ParseDecimal(); }, RaisesUfx(IDS_ERR_DECIMAL_EXPECTED, "-1"));
}

TEST(UfxParse, TakesANoBreakSpaceForABlankOnlyInTheAnsiCodePage)
{
    ::SetFileApisToOEM();
    const ScopeExit restore([] { ::SetFileApisToANSI(); });
    CUfxParse scanner(" \xA0");
    scanner.SkipBlanks();
    EXPECT_EQ(scanner.Peek(), '\xA0');
}

TEST(UfxParse, InsistsOnExpectedCharactersAndOnTheEnd)
{
    CUfxParse scanner("1:;2 3 4");
    scanner.ParseDecimal();
    scanner.Expect(':');
    EXPECT_THAT([&] { scanner.Expect(':'); }, RaisesUfx(IDS_ERR_BAD_SPECIFICATION, ";2"));
    EXPECT_THAT([&] { scanner.ExpectEnd(); }, RaisesUfx(IDS_ERR_END_OF_LINE_EXPECTED, ";2 3 4"));
    EXPECT_NO_THROW(CUfxParse(" \t").ExpectEnd());
}

TEST(UfxParse, FindsKeywordsWholeOrAbbreviated)
{
    using enum UfxKeyword;
    constexpr const char* kKeywords = "set\tsetup\tcom1";
    const struct
    {
        const char* text;
        UfxKeyword flags;
        int number;
        const char* rest;
    } cases[] = {
        {" SETU ,", SkipBlanks, 2, ","},
        {"set", Exact, 1, ""},
        {"setu", Exact, CUfxParse::kUnknownKeyword, "setu"},
        {"com2", None, 3, "2"},
        {"com2", WithDigits, CUfxParse::kUnknownKeyword, "com2"},
        {",set", None, CUfxParse::kNoWord, ",set"},
    };
    for (const auto& [text, flags, number, rest] : cases)
    {
        CUfxParse scanner(text);
        EXPECT_EQ(scanner.ParseKeyword(kKeywords, flags), number) << text;
        EXPECT_EQ(Rest(scanner), rest) << text;
    }
    EXPECT_THAT([] { CUfxParse("Set,").ParseKeyword(kKeywords); }, RaisesUfx(IDS_ERR_AMBIGUOUS_SPECIFICATION, "Set"));
}

TEST(UfxParse, ReadsAFileSpecificationUpToItsEnd)
{
    using enum UfxPathPart;
    constexpr auto kPlain = UfxFileSpecFlags::None;
    const struct
    {
        const char* text;
        UfxFileSpecFlags flags;
        const char* path;
        UfxPathPart given;
        const char* rest;
    } cases[] = {
        {R"(c:\tmp\*.txt)", UfxFileSpecFlags::Wildcards, R"(C:\tmp\*.txt)", Location | FileName, ""},
        {"name /x", kPlain, "name.dat", Name, " /x"},
        {"a.b/x", kPlain, "a.b", FileName, "/x"},
        {R"("a b/c.d"e)", kPlain, R"(a b\c.d)", FileName, "e"},
        {R"(..\a.b\.c|d)", kPlain, R"(..\a.b\.c.dat)", Folder | Name, "|d"},
        {"c:a.b:c", kPlain, "C:a.b", Drive | FileName, ":c"},
        {"/my \"new\" file.x\ty", UfxFileSpecFlags::QuotesOff, R"(\my new file.x)", Folder | FileName, "\ty"},
    };
    for (const auto& [text, flags, path, given, rest] : cases)
    {
        SCOPED_TRACE(text);
        CUfxParse scanner(text);
        const UfxFileSpec spec = scanner.ParseFileSpec(flags, ".dat");
        EXPECT_EQ(spec.path, path);
        EXPECT_EQ(spec.given, given);
        EXPECT_EQ(spec.hasWildcard, flags == UfxFileSpecFlags::Wildcards);
        EXPECT_EQ(Rest(scanner), rest);
    }

    EXPECT_EQ(CUfxParse("x").ParseFileSpec(UfxFileSpecFlags::Absolute, {}, R"(D:\y)").path, R"(D:\y\x)");
    EXPECT_EQ(CUfxParse("x").ParseFileSpec(UfxFileSpecFlags::Absolute).path, test::TempPath("x"));
}

TEST(UfxParse, RefusesABadFileSpecification)
{
    const auto parsing = [](const std::string& text, UfxFileSpecFlags flags = UfxFileSpecFlags::None) {
        return [=] { CUfxParse(text).ParseFileSpec(flags); };
    };
    EXPECT_THAT(parsing(""), RaisesUfx(IDS_ERR_FILE_SPEC_EXPECTED, ""));
    EXPECT_THAT(parsing("c: x"), RaisesUfx(IDS_ERR_FILE_SPEC_EXPECTED, "c:"));
    EXPECT_THAT(parsing(R"("c:")", UfxFileSpecFlags::QuotesOff), RaisesUfx(IDS_ERR_FILE_SPEC_EXPECTED, R"("c:")"));
    EXPECT_THAT(parsing("1:x"), RaisesUfx(IDS_ERR_INVALID_DRIVE, "1:"));
    EXPECT_THAT(parsing("a?.txt b"), RaisesUfx(IDS_ERR_BAD_PATH, "a?.txt b"));
    EXPECT_THAT(parsing(R"(a*\b)", UfxFileSpecFlags::Wildcards), RaisesUfx(IDS_ERR_BAD_PATH, R"(a*\b)"));

    const std::string longest(259, 'x');
    EXPECT_EQ(CUfxParse(longest).ParseFileSpec(UfxFileSpecFlags::None, ".dat").path, longest);
    EXPECT_THAT(parsing(longest + 'y'), RaisesUfx(IDS_ERR_BAD_PATH, longest + 'y'));
    EXPECT_THAT(parsing(longest, UfxFileSpecFlags::Absolute), RaisesUfx(IDS_ERR_BAD_PATH, longest));
}

TEST(UfxParse, GivesValuesOrNumberedErrorsForMutatedText)
{
    const auto scan = [](ByteView text) {
        using enum UfxNumber;
        CUfxParse scanner(AsText(text));
        const auto refuses = [](auto step) { return test::Raised<CUfxException>(step).has_value(); };

        // Each step goes on from wherever the one before has stopped.
        int refusals = refuses([&] { scanner.ParseKeyword("set\tsetup", UfxKeyword::SkipBlanks); });
        refusals += refuses([&] { EXPECT_LE(scanner.ParseDecimal(SkipBlanks, 65535), 65535U); });
        for (const UfxNumber radix : {None, Octal, Hexadecimal})
            refusals += refuses([&] { scanner.ParseNumber(radix | SkipBlanks); });
        refusals += refuses([&] {
            const auto flags = UfxFileSpecFlags::Wildcards | UfxFileSpecFlags::Absolute;
            EXPECT_TRUE(UfxFitsPath(scanner.ParseFileSpec(flags, ".dat", R"(\\srv\share\a)").path.size()));
        });
        return refusals + refuses([&] { scanner.ExpectEnd(); });
    };
    const std::string sample = R"(setu 6553 0xFFFFFFF 0377 2F8 "..\my files/.\)" + std::string(200, 'x') + R"(*.txt")";

    ASSERT_EQ(scan(TextBytes(sample)), 0);
    test::ForEachMutation(TextBytes(sample), 3000, scan);
}

} // namespace
