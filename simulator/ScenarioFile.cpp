#include "simulator/ScenarioFile.h"

#include "framework/UniqueHandle.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace sim
{
namespace
{

constexpr std::uint64_t kMillisecondsBetweenLooks = 100;

std::string PathFromEnvironment()
{
    std::array<char, MAX_PATH> path;
    const DWORD length = ::GetEnvironmentVariableA(kScenarioVariable, path.data(), MAX_PATH);
    return {path.data(), length < MAX_PATH ? length : 0};
}

std::optional<std::string> ReadText(const std::string& path)
{
    const UniqueKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    DWORD size = file ? ::GetFileSize(file.Get(), nullptr) : INVALID_FILE_SIZE;
    if (size == INVALID_FILE_SIZE)
        return std::nullopt;
    std::string text(size, '\0');
    if (!::ReadFile(file.Get(), text.data(), size, &size, nullptr))
        return std::nullopt;
    text.resize(size);
    return text;
}

} // namespace

std::optional<Scenario> ScenarioFile::Poll(std::uint64_t now)
{
    const std::string path = PathFromEnvironment();
    const bool isSameFile = path == m_path;
    if (isSameFile && now < m_nextLook)
        return std::nullopt;
    m_path = path;
    m_nextLook = now + kMillisecondsBetweenLooks;

    // Comparing the text also catches two edits within one tick of the file's time stamp.
    std::optional<std::string> text = ReadText(path);
    if (isSameFile && text == m_text)
        return std::nullopt;
    m_text = std::move(text);
    try
    {
        return m_text ? ParseScenario(*m_text) : WithoutDriver();
    }
    catch (const std::runtime_error& mistake)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), mistake.what());
        return std::nullopt;
    }
}

Scenario ScenarioFile::WithoutDriver()
{
    Scenario scenario;
    scenario.local.version = {};
    return scenario;
}

} // namespace sim
