#include "simulator/ScenarioLine.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace sim
{

ScenarioLine::ScenarioLine(std::string_view text)
{
    bool inWord = false;
    bool inQuotes = false;
    for (const char c : text)
    {
        if (!inQuotes && c == '#')
            break;
        if (!inQuotes && (c == ' ' || c == '\t' || c == '\r'))
        {
            inWord = false;
            continue;
        }
        if (!std::exchange(inWord, true))
            m_words.emplace_back();
        if (c == '"')
            inQuotes = !inQuotes;
        else
            m_words.back() += c;
    }
    if (inQuotes)
        ThrowMistake("missing quote after", m_words.back());
}

bool ScenarioLine::HasArgument() const
{
    return !m_words.empty() && m_words.front().find('=') == std::string::npos;
}

std::string ScenarioLine::TakeArgument()
{
    if (!HasArgument())
        throw std::runtime_error("an argument is missing");
    std::string argument = std::move(m_words.front());
    m_words.erase(m_words.begin());
    return argument;
}

bool ScenarioLine::TakeFlag(std::string_view name)
{
    return std::erase(m_words, name) != 0;
}

std::optional<std::string> ScenarioLine::TakeOption(std::string_view name)
{
    const auto word = std::ranges::find_if(
        m_words, [name](const std::string& text) { return text.starts_with(name) && text[name.size()] == '='; });
    if (word == m_words.end())
        return std::nullopt;
    std::string value = word->substr(name.size() + 1);
    m_words.erase(word);
    return value;
}

Bytes ScenarioLine::TakeBytes(std::string_view name)
{
    const std::string digits = TakeOption(name).value_or("");
    if (digits.size() % 2 != 0)
        ThrowMistake("half a byte in", digits);
    Bytes bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(ParseAs<std::uint8_t>("0x" + digits.substr(i, 2)));
    return bytes;
}

void ScenarioLine::Finish() const
{
    if (!m_words.empty())
        ThrowMistake("unexpected", m_words.front());
}

void ThrowMistake(std::string_view problem, std::string_view word)
{
    throw std::runtime_error(std::string(problem).append(" \"").append(word).append("\""));
}

std::uint32_t ParseNumber(std::string_view text, std::uint32_t maximum)
{
    constexpr std::string_view kHexPrefix = "0x";
    const bool isHex = text.starts_with(kHexPrefix);
    const std::string_view digits = text.substr(isHex ? kHexPrefix.size() : 0);
    const char* const last = digits.data() + digits.size();

    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), last, number, isHex ? 16 : 10);
    if (error != std::errc{} || end != last || number > maximum)
        ThrowMistake("bad number", text);
    return number;
}

std::vector<std::uint32_t> ParseNumbers(std::string_view text, std::string_view separators, std::uint32_t maximum)
{
    std::vector<std::uint32_t> numbers;
    std::string_view rest = text;
    for (const char separator : separators)
    {
        const std::size_t end = rest.find(separator);
        if (end == std::string_view::npos)
            ThrowMistake("too few numbers in", text);
        numbers.push_back(ParseNumber(rest.substr(0, end), maximum));
        rest.remove_prefix(end + 1);
    }
    numbers.push_back(ParseNumber(rest, maximum));
    return numbers;
}

} // namespace sim
