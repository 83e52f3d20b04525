#include "base/RandomGenerator.h"

#include "base/DateTime.h"

#include <limits>

namespace dxs
{

RandomGenerator::RandomGenerator(std::uint64_t seed)
{
    Seed(seed);
}

std::uint32_t RandomGenerator::Next(std::uint32_t bound)
{
    EnsureSeeded();
    return static_cast<std::uint32_t>(Step() % (std::uint64_t{bound} + 1));
}

void RandomGenerator::Fill(std::span<std::uint8_t> buffer)
{
    EnsureSeeded();
    for (std::uint8_t& byte : buffer)
        byte = static_cast<std::uint8_t>(Step());
}

std::uint64_t RandomGenerator::Now()
{
    return DateTime().GetFileTime();
}

void RandomGenerator::Seed(std::uint64_t seed)
{
    m_words[0] = static_cast<std::uint32_t>(seed);
    m_words[1] = static_cast<std::uint32_t>(seed >> std::numeric_limits<std::uint32_t>::digits);
    for (std::uint32_t i = 2; i < kLongLag; ++i)
        m_words[i] = m_words[i - 1] + m_words[i - 2] + i % 2;
    m_seeded = true;
}

void RandomGenerator::EnsureSeeded()
{
    if (!m_seeded)
        Seed(m_clock());
}

std::uint32_t RandomGenerator::Step()
{
    const auto before = [](std::size_t index) { return (index + kLongLag - 1) % kLongLag; };
    const std::uint32_t value = m_words[m_sum] += m_words[m_addend];
    m_addend = before(m_addend);
    m_sum = before(m_sum);
    return value;
}

} // namespace dxs
