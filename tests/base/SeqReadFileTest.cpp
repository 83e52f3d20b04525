/*
 * Checks how SeqReadFile cuts a text into lines when its buffer is small, when lines are long and
 * when NUL bytes are mixed in. LinesOf reads a text through a real file, while VisibleLines works
 * out the same result from the text in memory. The damage test compares the two over many
 * mutations, so a change to the reader's rules has to be made in VisibleLines as well.
 */
#include "base/SeqReadFile.h"

#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/Mutation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dxs
{
namespace
{

using namespace std::string_view_literals;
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
    // Size 4 is the least that holds "abc" and its NUL; a smaller one would return the line in
    // pieces.
    for (std::size_t lineSize = 4; lineSize < 24; ++lineSize)
        EXPECT_EQ(LinesOf("abc\r\nde\r\n\r\n\n\r\nf\rg", lineSize), (Lines{"abc", "de", "f", "g"})) << lineSize;
}

TEST(SeqReadFile, ReturnsLongLinesInPieces)
{
    EXPECT_EQ(LinesOf("abcdefg\n", 4), (Lines{"abc", "def", "g"}));
    EXPECT_EQ(LinesOf("", 4), Lines{});
    EXPECT_EQ(test::ErrorOf([] { SeqReadFile reader(0); }), IDS_ERR_FATAL_TEXT);
}

/// The lines of the text, less what each NUL hides: the rest of the `lineSize` - 1 bytes that were read with it, line
/// ends included, unless a line end comes first.
Lines VisibleLines(std::string_view text, std::size_t lineSize)
{
    Lines visible;
    // With a size of 8, "ab\0cdefghij" first gives the 7 bytes "ab\0cdef": no line end comes
    // before the NUL, so "ab" is seen, "cdef" is lost and the next piece starts at "ghij".
    for (std::size_t start = 0; start < text.size();)
    {
        const std::string_view piece = text.substr(start, lineSize - 1);
        const std::size_t nul = piece.find('\0');
        const std::size_t lineEnd = piece.find_first_of("\r\n");
        const bool endsLine = lineEnd != std::string_view::npos && lineEnd < nul;
        visible.emplace_back(piece.substr(0, endsLine ? lineEnd : nul));
        start = text.find_first_not_of("\r\n", start + (endsLine ? lineEnd : piece.size()));
    }
    return visible;
}

TEST(SeqReadFile, ReadsADamagedTextToItsEndAndLosesOnlyWhatANulHides)
{
    static constexpr std::size_t kLineSize = 8;
    const std::string_view hiding = "ab\0cdefghij\nk\0\nlmnopqrs\n\0\ntuvwxyz"sv;
    const Lines seen{"ab", "ghij", "k", "pqrs", "", "yz"};
    EXPECT_EQ(VisibleLines(hiding, kLineSize), seen);
    EXPECT_EQ(LinesOf(hiding, kLineSize), seen);

    const ByteView sample = TextBytes("[topic]\r\nkey=a longer value\n\n\rseven..\r\nlast");
    int withNul = 0;
    test::ForEachMutation(sample, 500, [&](ByteView bytes) {
        const std::string_view text = AsText(bytes);
        withNul += text.find('\0') != std::string_view::npos;
        EXPECT_EQ(LinesOf(text, kLineSize), VisibleLines(text, kLineSize));
    });
    // Without a NUL in some mutation the loop would not have tested the hiding at all.
    EXPECT_GT(withNul, 0);
}

TEST(SeqReadFile, ReleasesTheFileOnCloseAndCanBeOpenedAgain)
{
    SeqReadFile reader(16);
    reader.Open(test::PutFile("text", "old\n"));
    reader.ReadLine();
    reader.Close();
    EXPECT_STREQ(reader.GetLine(), "old");

    test::PutFile("text", "new\n");
    // An empty name opens the last file again, here with its new contents.
    reader.Open("");
    EXPECT_STREQ(reader.ReadLine(), "new");
}

} // namespace
} // namespace dxs
