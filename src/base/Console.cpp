#include "base/Console.h"

#include "base/Exception.h"
#include "base/SharedState.h"
#include "resources/BaseIds.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace dxs
{
namespace
{

constexpr std::size_t kMaxLineLength = 200;
constexpr std::size_t kLogColumns = 80;

DXS_SHARED_STATE std::optional<ConsoleStreamBuf> g_sharedBuffer;

ConsoleStreamBuf& SharedBuffer()
{
    return g_sharedBuffer ? *g_sharedBuffer : g_sharedBuffer.emplace();
}

} // namespace

ConsoleStreamBuf::ConsoleStreamBuf(OutputCallback callback, std::unique_ptr<File> logFile)
    : m_callback(std::move(callback)), m_logFile(std::move(logFile))
{
}

ConsoleStreamBuf::~ConsoleStreamBuf()
{
    try
    {
        if (m_logFile)
            m_logFile->Flush();
    }
    catch (const FileException&)
    {
        // Nobody is left to tell.
    }
}

ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type character)
{
    if (character == traits_type::eof())
        return traits_type::not_eof(character);

    if (m_callback)
    {
        Collect(traits_type::to_char_type(character));
    }
    else
    {
        std::putchar(character);
        std::fflush(stdout);
    }

    if (m_logFile)
        Log(traits_type::to_char_type(character));
    return character;
}

void ConsoleStreamBuf::Collect(char character)
{
    if (character == '\n')
        m_line += '\r';
    m_line += character;

    if (character == '\n' || m_line.size() > kMaxLineLength)
        m_callback(std::exchange(m_line, {}).c_str());
}

void ConsoleStreamBuf::Log(char character)
{
    m_logFile->Write(&character, sizeof character);
    if (++m_logColumn == kLogColumns || character == '\n' || character == '\r')
    {
        m_logColumn = 0;
        m_logFile->Flush();
    }
}

Console::Console() : Console(SharedBuffer()) {}

Console::Console(ConsoleStreamBuf& buffer) : std::iostream(&buffer)
{
    // Otherwise the stream would swallow what its buffer raises.
    exceptions(badbit);
}

void Console::PromptContinue()
{
    const CriticalSectionLock lock(m_promptLock);
    *this << StringBase::FromId(IDS_PRESS_ANY_KEY);
}

} // namespace dxs
