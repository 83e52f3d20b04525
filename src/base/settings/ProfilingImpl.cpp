#include "base/settings/ProfilingImpl.h"

#include "base/Exception.h"
#include "base/FileString.h"
#include "base/settings/NumberText.h"
#include "base/settings/NumberedList.h"
#include "framework/Ascii.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace dxs
{
namespace
{

constexpr char kCurrentVersion[] = "CurrentVersion";
constexpr std::size_t kDigitsPerByte = 2;

std::optional<std::uint8_t> ParseHexByte(std::string_view digits)
{
    std::uint8_t byte = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, kHexadecimal).ptr;
    if (end - digits.data() != kDigitsPerByte)
        return std::nullopt;
    return byte;
}

} // namespace

ProfilingImpl::ProfilingImpl() : m_versionKey(kCurrentVersion) {}

void ProfilingImpl::SetFile(const StringBase& name)
{
    m_file = FileString(name).GetFullPath();
}

void ProfilingImpl::SetVersion(int major, int minor)
{
    m_savedVersion = Printf("%02d.%02d", major, minor);
    SelectVersion(VersionKey::Saved);
}

void ProfilingImpl::SelectVersion(VersionKey which)
{
    switch (which)
    {
    case VersionKey::Current:
        m_versionKey = kCurrentVersion;
        break;
    case VersionKey::Saved:
        m_versionKey = m_savedVersion;
        break;
    case VersionKey::None:
        m_versionKey.clear();
        break;
    }
}

std::uint64_t ProfilingImpl::GetUInt(const StringBase& key)
{
    return TextToUInt(GetString(key));
}

std::int64_t ProfilingImpl::GetInt(const StringBase& key)
{
    return TextToInt(GetString(key));
}

void ProfilingImpl::WriteUInt(const StringBase& key, std::uint64_t number)
{
    WriteString(key, std::to_string(number));
}

void ProfilingImpl::WriteInt(const StringBase& key, std::int64_t number)
{
    WriteString(key, std::to_string(number));
}

UIntList ProfilingImpl::GetUIntList(const StringBase& key, const UIntList& given)
{
    return ReadNumberedList(*this, key, given, &ProfilingImpl::GetUInt);
}

IntList ProfilingImpl::GetIntList(const StringBase& key, const IntList& given)
{
    return ReadNumberedList(*this, key, given, &ProfilingImpl::GetInt);
}

void ProfilingImpl::WriteUIntList(const StringBase& key, const UIntList& list)
{
    WriteNumberedList(*this, key, list, &ProfilingImpl::WriteUInt);
}

void ProfilingImpl::WriteIntList(const StringBase& key, const IntList& list)
{
    WriteNumberedList(*this, key, list, &ProfilingImpl::WriteInt);
}

void ProfilingImpl::WriteBinary(const StringBase& key, std::span<const std::uint8_t> bytes)
{
    StringBase text;
    for (const std::uint8_t byte : bytes)
        text += Printf("%02X", byte);
    WriteString(key, text);
}

std::size_t ProfilingImpl::ReadBinary(const StringBase& key, std::span<std::uint8_t> buffer)
{
    const StringBase text = ToUpper(GetString(key));
    for (std::size_t index = 0; index < buffer.size() && index * kDigitsPerByte < text.size(); ++index)
    {
        const auto byte = ParseHexByte(std::string_view(text).substr(index * kDigitsPerByte, kDigitsPerByte));
        if (!byte)
            throw Exception(IDS_ERR_REG_BAD_DATA, key, text);
        buffer[index] = *byte;
    }
    return text.size() / kDigitsPerByte;
}

} // namespace dxs
