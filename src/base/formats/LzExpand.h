#pragma once

#include "base/formats/LzFormat.h"
#include "framework/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace dxs
{

/// Undoes LzPack, given the same sizes. A derived class supplies the codes and takes the literals.
class LzExpand
{
public:
    LzExpand(unsigned literalBits, unsigned dictBits);
    virtual ~LzExpand() = default;

    /// Runs until the input ends or the output is full. A code that no packer can have written at its place raises
    /// "file is corrupt".
    void Expand();

protected:
    virtual void Init();
    virtual void Finish() {}
    /// None at the end of the input.
    virtual std::optional<LzCode> GetCode() = 0;
    /// False when the output is full.
    virtual bool PutLiteral(std::uint8_t literal) = 0;

    const LzDictionary& Dictionary() const { return m_dictionary; }

private:
    void CheckCode(LzCode code) const;
    void Decode(LzCode code);

    LzDictionary m_dictionary;
    std::optional<LzCode> m_previous;
    Bytes m_string; ///< What the previous code stands for.
};

/// An expander that reads its stream from a buffer.
class LzExpandBufBase : public LzExpand
{
public:
    using LzExpand::LzExpand;

protected:
    std::optional<LzCode> GetCode() override;

    LzBitReader m_input;
};

/// Expands from buffer to buffer, one block at a time.
class LzExpandBufVar : public LzExpandBufBase
{
public:
    using LzExpandBufBase::LzExpandBufBase;

    /// Returns the number of bytes produced. A stream does not know its length: `output` must have the block's, and
    /// a smaller result is the only sign of a truncated stream.
    [[nodiscard]] std::size_t ExpandBuffer(MutableByteView output, ByteView input);

protected:
    bool PutLiteral(std::uint8_t literal) override;

private:
    LzBitWriter m_output;
};

} // namespace dxs
