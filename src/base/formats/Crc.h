#pragma once

#include "base/StringBase.h"
#include "framework/Bytes.h"

#include <cstdint>

namespace dxs
{

/// A running CRC-16/ARC.
class Crc16
{
public:
    void Reset() { m_value = 0; }
    void Update(ByteView bytes);
    std::uint16_t GetValue() const { return m_value; }

    /// Adds the last bytes, which end with the stored checksum (low byte first), and raises IDS_ERR_FILE_CRC with
    /// `suffix` unless that checksum fits.
    void Verify(ByteView bytes, const StringBase& suffix);

private:
    std::uint16_t m_value = 0;
};

/// A running CRC-32 of the Ethernet kind.
class Crc32
{
public:
    void Update(ByteView bytes);
    /// The checksum of the bytes so far, as files store it.
    std::uint32_t GetValue() const { return ~m_value; }

    /// Like Crc16::Verify.
    void Verify(ByteView bytes, const StringBase& suffix);

private:
    std::uint32_t m_value = UINT32_MAX;
};

} // namespace dxs
