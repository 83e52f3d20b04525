#pragma once

#include "framework/Bytes.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim
{

/// The words of one line of a scenario file. Each is taken once; a mistake raises std::runtime_error.
class ScenarioLine
{
public:
    explicit ScenarioLine(std::string_view text);

    bool IsEmpty() const { return m_words.empty(); }

    /// Whether a word without "=" is next.
    bool HasArgument() const;
    std::string TakeArgument();

    /// Whether the bare word `name` was there.
    bool TakeFlag(std::string_view name);

    /// The text of `name=text`.
    std::optional<std::string> TakeOption(std::string_view name);

    /// Stores the value of `name=value`, a number or an enumerator's number; leaves `target` alone without one.
    template <typename T>
    void TakeNumber(std::string_view name, T& target);

    template <typename T>
    std::optional<T> TakeNumber(std::string_view name);

    /// The bytes of `name=0A1B`; empty without one.
    Bytes TakeBytes(std::string_view name);

    /// Raises when a word has not been taken.
    void Finish() const;

private:
    std::vector<std::string> m_words;
};

[[noreturn]] void ThrowMistake(std::string_view problem, std::string_view word);

/// A decimal number, or a hexadecimal one after "0x", of at most `maximum`.
std::uint32_t ParseNumber(std::string_view text, std::uint32_t maximum = std::numeric_limits<std::uint32_t>::max());

/// A number that fits into a T, which may be an enumeration.
template <typename T>
T ParseAs(std::string_view text)
{
    return static_cast<T>(ParseNumber(text, static_cast<std::uint32_t>((1ULL << 8 * sizeof(T)) - 1)));
}

/// The numbers of a text such as "2031-12-31", for which `separators` is "--".
std::vector<std::uint32_t> ParseNumbers(std::string_view text, std::string_view separators, std::uint32_t maximum);

template <typename T>
std::optional<T> ScenarioLine::TakeNumber(std::string_view name)
{
    const auto text = TakeOption(name);
    return text ? std::optional(ParseAs<T>(*text)) : std::nullopt;
}

template <typename T>
void ScenarioLine::TakeNumber(std::string_view name, T& target)
{
    target = TakeNumber<T>(name).value_or(target);
}

} // namespace sim
