#include "base/Console.h"

#include "base/Exception.h"
#include "support/Files.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

class Console : public testing::Test
{
protected:
    dxs::ConsoleStreamBuf::OutputCallback Recorder()
    {
        return [this](const char* line) { m_lines.emplace_back(line); };
    }

    std::vector<std::string> m_lines;
};

} // namespace

TEST_F(Console, HandsOverWholeLinesAndPiecesOfLongOnes)
{
    dxs::ConsoleStreamBuf buffer(Recorder());
    dxs::Console console(buffer);

    console << "abc\n" << std::string(250, 'x');
    EXPECT_THAT(m_lines, ElementsAre("abc\r\n", std::string(201, 'x')));

    console.PromptContinue();
    console << std::endl;
    EXPECT_EQ(m_lines.back(), std::string(49, 'x') + "[Press any key to continue]\r\n");
}

TEST_F(Console, CopiesEverythingToTheLogAsItWasWritten)
{
    auto log = std::make_unique<dxs::File>("console.log");
    log->Create(dxs::FileMode::Write);
    {
        dxs::ConsoleStreamBuf buffer(Recorder(), std::move(log));
        dxs::Console console(buffer);
        console << 42 << "\n\xFF rest";
    }
    EXPECT_EQ(test::FileContents("console.log"), "42\n\xFF rest");
}

TEST_F(Console, RaisesTheFailureOfItsLog)
{
    dxs::ConsoleStreamBuf buffer(Recorder(), std::make_unique<dxs::File>("never opened.log"));
    dxs::Console console(buffer);
    EXPECT_THROW(console << "x", dxs::FileException);
}
