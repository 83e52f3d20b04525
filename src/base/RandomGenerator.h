#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace dxs
{

/// An additive lagged generator: x(n) = x(n-33) + x(n-13) modulo 2^32. Good for test data, not for secrets.
class RandomGenerator
{
public:
    /// What an unseeded generator reads at its first draw: a time in units of 100 nanoseconds.
    using Clock = std::uint64_t();

    /// Seeds itself from the time of day at the first draw.
    RandomGenerator() = default;
    /// Seeds itself from `clock` at the first draw.
    constexpr explicit RandomGenerator(Clock& clock) : m_clock(&clock) {}
    explicit RandomGenerator(std::uint64_t seed);

    /// A number from 0 to `bound`, both included.
    std::uint32_t Next(std::uint32_t bound);
    /// One draw for each byte.
    void Fill(std::span<std::uint8_t> buffer);

private:
    static constexpr std::size_t kLongLag = 33;
    static constexpr std::size_t kShortLag = 13;

    static std::uint64_t Now();
    void Seed(std::uint64_t seed);
    void EnsureSeeded();
    std::uint32_t Step();

    Clock* m_clock = &Now;
    bool m_seeded = false;
    std::array<std::uint32_t, kLongLag> m_words{};
    std::size_t m_addend = kShortLag - 1;
    std::size_t m_sum = kLongLag - 1;
};

} // namespace dxs
