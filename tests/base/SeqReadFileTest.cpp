#include "base/SeqReadFile.h"

#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/Mutation.h"

#include <gtest/gtest.h>

namespace dxs
{
namespace
{

using Lines = std::vector<std::string>;

Lines LinesOf(std::string_view contents, std::size_t lineSize)
{
    SeqReadFile reader(lineSize);
    reader.Open(test::PutFile("text", contents));
    Lines lines;
    while (const char* line = reader.ReadLine())
        lines.emplace_back(line);
    EXPECT_EQ(reader.GetLineNumber(), lines.size());
    return lines;
}

TEST(SeqReadFile, EndsALineAtAWholeRunOfLineEndsWhereverTheBufferCutsIt)
{
    for (std::size_t lineSize = 4; lineSize < 24; ++lineSize)
        EXPECT_EQ(LinesOf("abc\r\nde\r\n\r\n\n\r\nf\rg", lineSize), (Lines{"abc", "de", "f", "g"})) << lineSize;
}

TEST(SeqReadFile, ReturnsLongLinesInPieces)
{
    EXPECT_EQ(LinesOf("abcdefg\n", 4), (Lines{"abc", "def", "g"}));
    EXPECT_EQ(LinesOf("", 4), Lines{});
    EXPECT_EQ(test::ErrorOf([] { SeqReadFile reader(0); }), IDS_ERR_FATAL_TEXT);
}

TEST(SeqReadFile, ReadsADamagedTextToItsEndAndLosesOnlyWhatANulHides)
{
    static constexpr std::size_t kLineSize = 8;
    const ByteView sample = TextBytes("[topic]\r\nkey=a longer value\n\n\rseven..\r\nlast");
    test::ForEachMutation(sample, 500, [](ByteView bytes) {
        std::string text(AsText(bytes));
        std::string joined;
        for (const std::string& line : LinesOf(text, kLineSize))
        {
            EXPECT_LT(line.size(), kLineSize);
            joined += line;
        }
        std::erase(text, '\r');
        std::erase(text, '\n');
        if (text.find('\0') == std::string::npos)
        {
            EXPECT_EQ(joined, text);
        }
    });
}

TEST(SeqReadFile, ReleasesTheFileOnCloseAndCanBeOpenedAgain)
{
    SeqReadFile reader(16);
    reader.Open(test::PutFile("text", "old\n"));
    reader.ReadLine();
    reader.Close();
    EXPECT_STREQ(reader.GetLine(), "old");

    test::PutFile("text", "new\n");
    reader.Open("");
    EXPECT_STREQ(reader.ReadLine(), "new");
}

} // namespace
} // namespace dxs
