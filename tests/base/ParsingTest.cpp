#include "base/Parsing.h"

#include "base/DialogParsing.h"
#include "framework/ScopeExit.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Isolated.h"
#include "support/Mutation.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace dxs
{
namespace
{

using enum ScanFlags;

/// A scan that succeeds, told as its value and the text that it leaves.
std::string Gives(const std::string& value, const std::string& rest = "")
{
    return "gives <" + value + "> before <" + rest + ">";
}

std::string Fails(ErrorCode code, const std::string& token)
{
    return "fails with " + std::to_string(code) + " at <" + token + ">";
}

struct Case
{
    const char* text;
    ScanFlags flags;
    std::string outcome;
};

template <typename Scanner = Parsing, typename Scan>
void Check(Scan scan, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
    {
        Scanner scanner(c.text);
        std::ostringstream value;
        const auto error = test::Raised([&] { value << scan(scanner, c.flags); });
        EXPECT_EQ(error ? Fails(error->GetCode(), error->GetParameter(0)) : Gives(value.str(), scanner.GetPos()),
                  c.outcome)
            << c.text;
    }
}

TEST(Parsing, StepsOverCharactersButNeverPastTheEnd)
{
    Parsing scanner("a b\0beyond");
    EXPECT_EQ(scanner.NextChar(SkipBlanks), 'b');
    EXPECT_FALSE(scanner.SkipChar('x'));
    scanner.Advance(3);
    EXPECT_TRUE(scanner.AtEnd());
    EXPECT_FALSE(scanner.SkipChar('\0'));
    EXPECT_EQ(scanner.NextChar(), '\0');
    EXPECT_TRUE(Parsing().AtEnd());
}

TEST(Parsing, ExpectsCharactersAndTheEndOfTheLine)
{
    const auto colonOnly = [](Parsing& scanner, ScanFlags flags) {
        scanner.ExpectChar(':', flags);
        scanner.ExpectEndOfLine(flags);
        return "";
    };
    Check(colonOnly, {
                         {"\t: \r\n", SkipBlanks, Gives("")},
                         {" ab cd", SkipBlanks, Fails(IDS_ERR_BAD_SPECIFICATION, "ab")},
                         {": ab cd", SkipBlanks, Fails(IDS_ERR_END_OF_LINE_EXPECTED, "ab cd")},
                         {": ", None, Fails(IDS_ERR_END_OF_LINE_EXPECTED, " ")},
                     });
}

TEST(Parsing, TakesLineEndsForBlanksOnlyUnderTheAnsiCodePage)
{
    ::SetFileApisToOEM();
    const ScopeExit restore([] { ::SetFileApisToANSI(); });
    EXPECT_EQ(Parsing(" \t\nx").PeekChar(SkipBlanks), '\n');
}

TEST(Parsing, RaisesACallersErrorWithTheLastToken)
{
    Parsing scanner(" 12ab cd");
    scanner.ScanDecimal(SkipBlanks);
    const auto error = test::Raised([&] { scanner.ThrowError(IDS_ERR_OUT_OF_RANGE, "why"); }).value();
    EXPECT_EQ(error.GetParameter(0), "12ab");
    EXPECT_EQ(error.GetParameter(1), "why");

    EXPECT_EQ(scanner.GetToken(TokenEnd::NextBlankOrCurrent), "12");
    scanner.Advance(4);
    EXPECT_EQ(scanner.GetToken(TokenEnd::NextBlankOrCurrent), "12ab");
}

TEST(Parsing, ScansKeywords)
{
    const auto scan = [](Parsing& scanner, ScanFlags flags) {
        return scanner.ScanKeyword("open\tclose\tcopy\tcopy2", flags);
    };
    Check(scan, {
                    {" CL x", SkipBlanks, Gives("2", "x")},
                    {"open2", None, Gives("1", "2")},
                    {"copy2", KeywordDigits, Gives("4")},
                    {"copy", WholeKeyword, Gives("3")},
                    {"cl", WholeKeyword, Gives("-1", "cl")},
                    {"xyz", None, Gives("-1", "xyz")},
                    {"1", None, Gives("0", "1")},
                    {"copy x", None, Fails(IDS_ERR_AMBIGUOUS_SPECIFICATION, "copy")},
                });
}

TEST(Parsing, ScansDecimalNumbers)
{
    Check([](Parsing& scanner, ScanFlags flags) { return scanner.ScanDecimal(flags); },
          {
              {" 4294967295 x", SkipBlanks, Gives("4294967295", "x")},
              {"4294967296x", None, Fails(IDS_ERR_OUT_OF_RANGE, "4294967296")},
              {"99999999999999999999999x", Saturate, Gives("4294967295", "x")},
              {"-1 x", None, Fails(IDS_ERR_DECIMAL_EXPECTED, "-1")},
          });
}

TEST(Parsing, ScansNumbersInThreeBases)
{
    Check([](Parsing& scanner, ScanFlags flags) { return scanner.ScanNumber(flags); },
          {
              {" 0X1f :", SkipBlanks, Gives("31", ":")},
              {"017", None, Gives("17")},
              {"0178", Octal, Gives("15", "8")},
              {"17", Octal, Gives("17")},
              {"0FFFFFFFF", Hexadecimal, Gives("4294967295")},
              {"100000000", Hexadecimal, Fails(IDS_ERR_OUT_OF_RANGE, "100000000")},
              {"040000000000", Octal, Fails(IDS_ERR_OUT_OF_RANGE, "040000000000")},
              {"0xg h", None, Fails(IDS_ERR_NUMBER_EXPECTED, "0xg")},
              {"abc", None, Fails(IDS_ERR_NUMBER_EXPECTED, "abc")},
          });
    Check([](Parsing& scanner, ScanFlags flags) { return scanner.ScanNumber(flags, 255); },
          {{"255", None, Gives("255")}, {"0x100:", None, Fails(IDS_ERR_OUT_OF_RANGE, "0x100")}});
}

TEST(Parsing, ScansFixedPointNumbers)
{
    Check(
        [](Parsing& scanner, ScanFlags flags) {
            return scanner.ScanFixedPoint(flags, 3'600'000, 3, {',', '.', 3});
        },
        {
            {" 1 s", SkipBlanks, Gives("1000", "s")},
            {"12,5,1", None, Gives("12500", ",1")},
            {"1,2345", None, Gives("1235")},
            {"1,23449", None, Gives("1234")},
            {"1.000", None, Gives("1000", ".000")},
            {"1.000,5", Grouping, Gives("1000500")},
            {"1.00,5", Grouping, Fails(IDS_ERR_DECIMAL_EXPECTED, "1.00")},
            {"3600,001s x", None, Fails(IDS_ERR_OUT_OF_RANGE, "3600,001s")},
            {"4294968", None, Fails(IDS_ERR_OUT_OF_RANGE, "4294968")},
            {",5", None, Fails(IDS_ERR_DECIMAL_EXPECTED, ",5")},
        });
    Check([](Parsing& scanner, ScanFlags flags) { return scanner.ScanFixedPoint(flags, Parsing::kNoMaximum, 0, {}); },
          {
              {"2.5", None, Gives("3")},
              {"4294967295.5", None, Fails(IDS_ERR_OUT_OF_RANGE, "4294967295.5")},
              {"4294967295.5", Saturate, Gives("4294967295")},
          });
}

TEST(Parsing, ScansHexadecimalBytesRightAligned)
{
    const auto scan = [](Parsing& scanner, ScanFlags flags) {
        std::uint8_t bytes[] = {0xFF, 0xFF};
        const auto filled = static_cast<unsigned>(scanner.ScanHex(bytes, flags));
        return Printf("%u: %02X %02X", filled, bytes[0], bytes[1]);
    };
    Check(scan, {
                    {"aBc", None, Gives("2: 0A BC")},
                    {"7", None, Gives("1: 00 07")},
                    {"123456", AllDigits, Gives("2: 12 34", "56")},
                    {"ABCx y", AllDigits, Fails(IDS_ERR_NUMBER_EXPECTED, "ABCx")},
                });
}

TEST(Parsing, ScansGuids)
{
    const auto scan = [](Parsing& scanner, ScanFlags flags) {
        const GUID guid = scanner.ScanGuid(flags);
        std::string text = Printf("%lX %X %X ", guid.Data1, guid.Data2, guid.Data3);
        for (const std::uint8_t byte : guid.Data4)
            text += Printf("%02X", byte);
        return text;
    };
    Check(scan, {
                    {"{12345678-9ABC-def0-1234-56789ABCDEF0}", Braces, Gives("12345678 9ABC DEF0 123456789ABCDEF0")},
                    {" 1-2-3-4-5 x", SkipBlanks, Gives("1 2 3 0004000000000005", "x")},
                    {"1-2-3-4-5", Braces, Fails(IDS_ERR_BAD_SPECIFICATION, "1-2-3-4-5")},
                    {"{1-2-3-4-5", Braces, Fails(IDS_ERR_BAD_SPECIFICATION, "")},
                    {"1-2-3-44444-5", None, Fails(IDS_ERR_BAD_SPECIFICATION, "4-5")},
                    {"1-22222-3-4-5", None, Fails(IDS_ERR_OUT_OF_RANGE, "22222")},
                    {"F12345678-2-3-4-5", None, Fails(IDS_ERR_OUT_OF_RANGE, "F12345678")},
                });
}

std::string ScanShortString(Parsing& scanner, ScanFlags flags)
{
    return scanner.ScanString(flags, 12);
}

TEST(Parsing, ScansStrings)
{
    Check(ScanShortString, {
                               {R"("a\tb\n\"\\" x)", None, Gives("a\tb\r\n\"\\", " x")},
                               {R"(\1011\x142\q\)", None, Gives("A1Bq")},
                               {R"( "ab" "cd" x)", SkipBlanks, Gives("abcd", "x")},
                               {R"("a\"b""c")", Raw, Gives(R"("a\"b""c")")},
                               {"gr\xFCn x", EndAtBlank, Gives("gr\xFCn", " x")},
                               {"a\r\nb\n\nc", LineBreaks, Gives("a\r\nb\r\n\r\nc")},
                               {"\"a\"\n\r\"b\"", LineBreaks, Gives("a\r\nb")},
                               {"\"a\"\n\"b\"", LineBreaks | Raw, Gives(R"("a\n"b")")},
                               {"0123456789abcd", None, Gives("0123456789ab", "cd")},
                               {R"("0123456789ab")", None, Gives("0123456789ab")},
                               {R"("0123456789abc")", None, Fails(IDS_ERR_STRING_NOT_CLOSED, R"("0123456789abc")")},
                               {R"("open end)", None, Fails(IDS_ERR_STRING_NOT_CLOSED, R"("open end)")},
                               {"a\tb", None, Fails(IDS_ERR_STRING_NOT_CLOSED, "a\tb")},
                               {"a b", Quoted, Fails(IDS_ERR_BAD_SPECIFICATION, "a b")},
                               {" a", SkipBlanks | EndAtBlank, Fails(IDS_ERR_MISSING_SPECIFICATION, " a")},
                               {" ", SkipBlanks, Fails(IDS_ERR_MISSING_SPECIFICATION, "")},
                           });
}

TEST(Parsing, LetsADerivedScannerStepIntoStrings)
{
    struct CustomScanner : Parsing
    {
        using Parsing::Parsing;

        bool ScanEscape(StringState& state) override
        {
            if (SkipChar('!'))
                state.error = IDS_ERR_BAD_SPECIFICATION;
            if (SkipChar('#'))
                state.count = state.maxLength;
            if (!SkipChar('e'))
                return false;
            AppendToString(state, "ESC");
            return true;
        }

        bool EndString(StringState& state) override
        {
            state.error = IDS_ERR_MISSING_SPECIFICATION;
            return !state.output.empty();
        }
    };
    Check<CustomScanner>(ScanShortString, {
                                              {R"(\e\t)", None, Gives("ESC\t")},
                                              {R"(\!)", None, Fails(IDS_ERR_BAD_SPECIFICATION, R"(\!)")},
                                              {R"(\#a)", None, Fails(IDS_ERR_STRING_TOO_LONG, R"(\#a)")},
                                              {R"("")", None, Fails(IDS_ERR_MISSING_SPECIFICATION, R"("")")},
                                          });
}

TEST(Parsing, ScansFileNames)
{
    const std::string longName = R"(C:\)" + std::string(600, 'x');
    Check([](Parsing& scanner, ScanFlags flags) { return scanner.ScanFileName(flags).name; },
          {
              {R"(C:\My Files\x)", None, Gives(R"(C:\My)", R"( Files\x)")},
              {"a/b", None, Gives("a", "/b")},
              {R"(C:\My Files\x)", RestOfText, Gives(R"(C:\My Files\x)")},
              {R"("a b" c)", None, Gives("a b", " c")},
              {R"("a.dxb" )", RestOfText, Gives("a.dxb", " ")},
              {R"("a.dxb)", RestOfText, Gives("a.dxb")},
              {"a", FullPath, Gives(test::TempPath("a"))},
              {longName.c_str(), FullPath, Gives(longName)},
              {"\"", RestOfText, Fails(IDS_ERR_BAD_SPECIFICATION, "\"")},
              {"*.dxb x", None, Fails(IDS_ERR_BAD_SPECIFICATION, "*.dxb x")},
              {"", None, Fails(IDS_ERR_FILE_SPEC_EXPECTED, "")},
          });
}

TEST(Parsing, CompletesAndDescribesFileNames)
{
    const auto scan = [](Parsing& scanner, ScanFlags flags) {
        const ScannedFileName found = scanner.ScanFileName(flags, ".dxb", R"(D:\base)");
        return found.name + (found.hasWildcard ? " wildcard" : "") + (found.hasFolder ? " folder" : "") +
               (found.hasExtension ? " extension" : "");
    };
    Check(scan, {
                    {"a", None, Gives("a.dxb extension")},
                    {"a.", None, Gives("a.")},
                    {R"(d\a?.txt)", Wildcards, Gives(R"(d\a?.txt wildcard folder extension)")},
                    {"a", FullPath, Gives(R"(D:\base\a.dxb folder extension)")},
                    {R"(C:\a.)", FullPath, Gives(R"(C:\a. folder)")},
                });
}

TEST(Parsing, StaysInsideADamagedTextWhateverTheFlags)
{
    using Scan = void (*)(Parsing&, ScanFlags);
    const std::pair<std::string_view, Scan> cases[] = {
        {" copy2 x", [](Parsing& scanner, ScanFlags flags) { scanner.ScanKeyword("open\tcopy\tcopy2", flags); }},
        {"4294967295 ", [](Parsing& scanner, ScanFlags flags) { scanner.ScanDecimal(flags); }},
        {"0x7fffFFFF ", [](Parsing& scanner, ScanFlags flags) { scanner.ScanNumber(flags); }},
        {"4,294,967.2955",
         [](Parsing& scanner, ScanFlags flags) {
             scanner.ScanFixedPoint(flags, Parsing::kNoMaximum, 3, {.groupSize = 3});
         }},
        {"{12345678-9ABC-def0-1234-56789ABCDEF0}",
         [](Parsing& scanner, ScanFlags flags) { scanner.ScanGuid(flags | Braces); }},
        {"\"a\\\"\\101\" \r\n\"\\x41\\\\\"",
         [](Parsing& scanner, ScanFlags flags) { ScanShortString(scanner, flags); }},
        {R"("..\a b\*.")", [](Parsing& scanner, ScanFlags flags) { scanner.ScanFileName(flags, ".dxb"); }},
    };
    std::mt19937 random;
    for (const auto& [sample, scan] : cases)
    {
        SCOPED_TRACE(sample);
        test::ForEachMutation(TextBytes(sample), 1000, [&](ByteView bytes) {
            const std::string text(TerminatedText(bytes));
            const test::GuardedBytes guarded(TextBytes({text.c_str(), text.size() + 1}));
            Parsing scanner(AsText(guarded.Get()).data());

            if (const auto error = test::Raised([&] { scan(scanner, static_cast<ScanFlags>(random())); }))
            {
                EXPECT_GE(error->GetCode(), IDS_ERR_OUT_OF_RANGE);
                EXPECT_LE(error->GetCode(), IDS_ERR_AMBIGUOUS_SPECIFICATION);
                EXPECT_THAT(text, testing::HasSubstr(error->GetParameter(0)));
            }
            EXPECT_THAT(text, testing::EndsWith(scanner.GetPos()));
        });
    }
}

TEST(Parsing, ScansTheTextThatAControlHeld)
{
    constexpr UINT_PTR kEditId = 7;
    const UniqueHandle<HWND, ::DestroyWindow> dialog(
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    const HWND edit = ::CreateWindowExA(0, "EDIT", " 42 ", WS_CHILD, 0, 0, 0, 0, dialog.Get(),
                                        reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);

    DialogParsing scanner(WindowRef(dialog.Get()), kEditId);
    ::SetWindowTextA(edit, "changed");
    EXPECT_EQ(scanner.ScanNumber(SkipBlanks), 42U);
    EXPECT_TRUE(scanner.AtEnd());
}

} // namespace
} // namespace dxs
