#pragma once

// Bounded reads of bytes that come from a file, the registry or another program.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MutableByteView = std::span<std::uint8_t>;

/// The `size` bytes at `offset`; none unless they lie wholly inside `bytes`.
constexpr std::optional<ByteView> Slice(ByteView bytes, std::size_t offset, std::size_t size)
{
    if (offset > bytes.size() || size > bytes.size() - offset)
        return std::nullopt;
    return bytes.subspan(offset, size);
}

/// A copy of the record at `offset`, whatever its alignment; none unless it lies wholly inside `bytes`.
template <typename Record>
    requires std::is_trivially_copyable_v<Record>
std::optional<Record> ReadRecord(ByteView bytes, std::size_t offset = 0)
{
    const auto slice = Slice(bytes, offset, sizeof(Record));
    if (!slice)
        return std::nullopt;
    Record record;
    std::memcpy(&record, slice->data(), sizeof(Record));
    return record;
}

/// The bytes that make up `record`.
template <typename Record>
    requires std::is_trivially_copyable_v<Record>
ByteView BytesOf(const Record& record)
{
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(Record)};
}

/// The characters of `text` as bytes.
inline ByteView TextBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// All of `bytes` as characters, zero bytes included.
inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The text that ends at the first zero byte, or with `bytes` when there is none.
inline std::string_view TerminatedText(ByteView bytes)
{
    const std::string_view text = AsText(bytes);
    return text.substr(0, text.find('\0'));
}
