#pragma once

#include "base/formats/LzFormat.h"
#include "framework/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dxs
{

/// The dictionary compressor. A derived class supplies the literals and takes the codes.
class LzPack
{
public:
    /// `chainLength` trades memory for speed: so many extensions of each string are found without a search.
    /// Raises std::invalid_argument for sizes that the dictionary refuses, and for one bit each.
    LzPack(unsigned literalBits, unsigned dictBits, unsigned chainLength);
    virtual ~LzPack() = default;

    void Pack();

protected:
    /// Empties the dictionary: at the start, or with `reset` when packing goes on after it was full.
    virtual void Init(bool reset);
    /// Puts out the pending string. Returns whether to go on with an empty dictionary.
    virtual bool Flush(bool dictionaryFull);
    /// None at the end of the input.
    virtual std::optional<std::uint8_t> GetLiteral() = 0;
    /// False when the output is full.
    virtual bool PutCode(LzCode code) = 0;

    const LzDictionary& Dictionary() const { return m_dictionary; }

private:
    std::span<LzCode> ChainOf(LzCode prefix);
    std::optional<LzCode> FindExtension(LzCode prefix, std::uint8_t literal);
    bool PutAndExtend(LzCode prefix, std::uint8_t literal);

    LzDictionary m_dictionary;
    std::size_t m_chainLength;
    std::vector<LzCode> m_chains;
    std::optional<LzCode> m_pending;
};

/// A packer that writes its stream into a buffer.
class LzPackBufBase : public LzPack
{
public:
    using LzPack::LzPack;

protected:
    bool Flush(bool dictionaryFull) override;
    bool PutCode(LzCode code) override;

    LzBitWriter m_output;
};

/// Packs from buffer to buffer, one block at a time.
class LzPackBufVar : public LzPackBufBase
{
public:
    static constexpr std::uint64_t kNotSmaller = 0xFFFFFFFF;

    struct Block
    {
        std::uint64_t packedSize; ///< Or kNotSmaller, also for an empty input.
        std::size_t length;       ///< The input bytes that the block stands for; all of them with kNotSmaller.
    };

    using LzPackBufBase::LzPackBufBase;

    /// Packs until the input ends or the dictionary is full; the rest can then be packed as a further block.
    /// `output` should be as long as `input`.
    [[nodiscard]] Block PackBuffer(MutableByteView output, ByteView input);

protected:
    bool Flush(bool dictionaryFull) override;
    std::optional<std::uint8_t> GetLiteral() override;

private:
    LzBitReader m_input;
};

} // namespace dxs
