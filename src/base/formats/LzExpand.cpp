#include "base/formats/LzExpand.h"

#include "base/Exception.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"

#include <algorithm>

namespace dxs
{

LzExpand::LzExpand(unsigned literalBits, unsigned dictBits) : m_dictionary(literalBits, dictBits) {}

void LzExpand::Expand()
{
    Init();
    for (;;)
    {
        const auto code = GetCode();
        if (!code)
            break;
        CheckCode(*code);
        Decode(*code);
        if (!std::ranges::all_of(m_string, [this](std::uint8_t literal) { return PutLiteral(literal); }))
            break;
    }
    Finish();
}

void LzExpand::Init()
{
    m_dictionary.Clear();
    m_previous.reset();
}

void LzExpand::CheckCode(LzCode code) const
{
    const LzCode nextCode = m_dictionary.NextCode();
    const bool possible = m_previous ? code <= nextCode && code < m_dictionary.Size() : m_dictionary.IsLiteral(code);
    if (!possible)
        throw Exception(IDS_ERR_FILE_CORRUPT, Printf(": code %u/%u", code, nextCode));
}

void LzExpand::Decode(LzCode code)
{
    if (code == m_dictionary.NextCode())
    {
        // The packer is one entry ahead. That entry extends the previous string by its own first literal.
        m_string.push_back(m_string.front());
    }
    else
    {
        m_string.clear();
        LzCode link = code;
        for (; !m_dictionary.IsLiteral(link); link = m_dictionary[link].prefix)
            m_string.push_back(m_dictionary[link].suffix);
        m_string.push_back(static_cast<std::uint8_t>(link));
        std::ranges::reverse(m_string);
    }

    if (m_previous && !m_dictionary.IsFull())
        m_dictionary.Add(*m_previous, m_string.front());
    m_previous = code;
}

std::optional<LzCode> LzExpandBufBase::GetCode()
{
    const LzDictionary& dictionary = Dictionary();
    const bool isEntry = m_input.Read(1) != 0;
    const unsigned bits = isEntry ? dictionary.IndexBits(dictionary.NextCode()) : dictionary.LiteralBits();
    if (!m_input.Holds(bits))
        return std::nullopt;
    return m_input.Read(bits) + (isEntry ? dictionary.FirstFree() : 0);
}

std::size_t LzExpandBufVar::ExpandBuffer(MutableByteView output, ByteView input)
{
    m_input = LzBitReader(input);
    m_output = LzBitWriter(output);
    Expand();
    return m_output.WholeBytesPassed();
}

bool LzExpandBufVar::PutLiteral(std::uint8_t literal)
{
    if (m_output.AtEnd())
        return false;
    m_output.Write(literal, Dictionary().LiteralBits());
    return true;
}

} // namespace dxs
