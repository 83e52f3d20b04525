#include "base/formats/LzPack.h"

#include <algorithm>
#include <stdexcept>

namespace dxs
{

namespace
{

/// Chains list dictionary entries only, so the code of a literal is free to mark an unused slot.
constexpr LzCode kEmptySlot = 0;

/// A dictionary of no more entries is of no use to the packer.
constexpr LzCode kFewestEntries = 2;

} // namespace

LzPack::LzPack(unsigned literalBits, unsigned dictBits, unsigned chainLength)
    : m_dictionary(literalBits, dictBits), m_chainLength(chainLength), m_chains(m_dictionary.Size() * m_chainLength)
{
    // Two entries, as one-bit literals and codes leave, fill up before a block covers a whole byte: a caller that packs
    // the rest block by block would never end.
    if (m_dictionary.Size() - m_dictionary.FirstFree() <= kFewestEntries)
        throw std::invalid_argument("unusable LZ code sizes");
}

void LzPack::Pack()
{
    Init(false);
    m_pending = GetLiteral();
    while (m_pending)
    {
        const LzCode prefix = *m_pending;
        const auto literal = GetLiteral();
        if (!literal)
            break;
        if (const auto longer = FindExtension(prefix, *literal))
        {
            m_pending = longer;
        }
        else if (m_dictionary.IsFull())
        {
            if (!Flush(true))
                return;
            Init(true);
            m_pending = literal;
        }
        else
        {
            m_pending = PutAndExtend(prefix, *literal) ? literal : std::nullopt;
        }
    }
    Flush(false);
}

void LzPack::Init(bool /*reset*/)
{
    m_dictionary.Clear();
    std::ranges::fill(m_chains, kEmptySlot);
    m_pending.reset();
}

bool LzPack::Flush(bool /*dictionaryFull*/)
{
    if (m_pending)
        PutCode(*m_pending);
    return true;
}

std::span<LzCode> LzPack::ChainOf(LzCode prefix)
{
    return std::span(m_chains).subspan(prefix * m_chainLength, m_chainLength);
}

/// The code of the string `prefix` followed by `literal`.
std::optional<LzCode> LzPack::FindExtension(LzCode prefix, std::uint8_t literal)
{
    for (const LzCode code : ChainOf(prefix))
    {
        if (code == kEmptySlot)
            return std::nullopt;
        if (m_dictionary[code].suffix == literal)
            return code;
    }
    // The chain is full, so there may be extensions that it does not list.
    for (LzCode code = m_dictionary.FirstFree(); code < m_dictionary.NextCode(); ++code)
    {
        if (m_dictionary[code].prefix == prefix && m_dictionary[code].suffix == literal)
            return code;
    }
    return std::nullopt;
}

/// Puts out `prefix` and gives its extension by `literal` a code. False when the output is full.
bool LzPack::PutAndExtend(LzCode prefix, std::uint8_t literal)
{
    if (!PutCode(prefix))
        return false;
    const std::span<LzCode> chain = ChainOf(prefix);
    if (const auto slot = std::ranges::find(chain, kEmptySlot); slot != chain.end())
        *slot = m_dictionary.NextCode();
    m_dictionary.Add(prefix, literal);
    return true;
}

bool LzPackBufBase::Flush(bool dictionaryFull)
{
    LzPack::Flush(dictionaryFull);
    m_output.PadToByte();
    return true;
}

bool LzPackBufBase::PutCode(LzCode code)
{
    const LzDictionary& dictionary = Dictionary();
    const bool isEntry = !dictionary.IsLiteral(code);
    m_output.Write(isEntry, 1);
    if (isEntry)
        m_output.Write(code - dictionary.FirstFree(), dictionary.IndexBits(dictionary.NextCode() - 1));
    else
        m_output.Write(code, dictionary.LiteralBits());
    return !m_output.AtEnd();
}

LzPackBufVar::Block LzPackBufVar::PackBuffer(MutableByteView output, ByteView input)
{
    output = output.first(std::min(output.size(), input.size()));
    std::ranges::fill(output, 0);
    m_output = LzBitWriter(output);
    m_input = LzBitReader(input);
    Pack();
    if (m_output.AtEnd())
        return {kNotSmaller, input.size()};
    return {m_output.WholeBytesPassed(), m_input.WholeBytesPassed()};
}

bool LzPackBufVar::Flush(bool dictionaryFull)
{
    LzPackBufBase::Flush(dictionaryFull);
    // The literal that did not fit into the dictionary belongs to the next block.
    if (dictionaryFull)
        m_input.StepBack(Dictionary().LiteralBits());
    return false;
}

std::optional<std::uint8_t> LzPackBufVar::GetLiteral()
{
    if (m_input.AtEnd())
        return std::nullopt;
    return static_cast<std::uint8_t>(m_input.Read(Dictionary().LiteralBits()));
}

} // namespace dxs
