#include "base/formats/LzFormat.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace dxs
{

namespace
{

constexpr unsigned kMaxLiteralBits = std::numeric_limits<std::uint8_t>::digits;
constexpr unsigned kMaxDictBits = std::numeric_limits<LzCode>::digits - 2;

} // namespace

LzDictionary::LzDictionary(unsigned literalBits, unsigned dictBits) : m_literalBits(literalBits)
{
    if (literalBits == 0 || literalBits > kMaxLiteralBits || dictBits < literalBits || dictBits > kMaxDictBits)
        throw std::invalid_argument("unusable LZ code sizes");
    m_size = LzCode{1} << (dictBits + 1);
}

unsigned LzDictionary::IndexBits(LzCode highestCode) const
{
    return highestCode <= FirstFree() ? 1 : static_cast<unsigned>(std::bit_width(highestCode - FirstFree()));
}

} // namespace dxs
