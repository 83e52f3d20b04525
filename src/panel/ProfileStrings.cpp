#include "panel/ProfileStrings.h"

#include "framework/Registry.h"

#include <algorithm>

namespace
{

bool IsAcceptable(const char* text)
{
    return text && std::ranges::none_of(std::string_view(text), [](unsigned char c) { return c < ' '; });
}

CString Stripped(std::string_view name)
{
    return CString(Trim(name, "/\\"));
}

CString KeyPath(const char* subKey)
{
    return "Software\\DAXO-SYSTEMS\\DAXO-KEY\\" + Stripped(subKey) + "\\CurrentVersion";
}

} // namespace

ExportError ReadProductRegistryString(const char* subKey, const char* valueName, std::span<char> buffer)
{
    if (!IsAcceptable(subKey) || !IsAcceptable(valueName))
        return ExportError::BadText;
    if (!buffer.data())
        return ExportError::NoRoom;

    const auto key = registry::OpenKey(HKEY_LOCAL_MACHINE, KeyPath(subKey), KEY_QUERY_VALUE);
    const registry::Value value =
        key ? registry::ReadValue(key.Get(), Stripped(valueName)) : registry::Value{key.status};
    if (value.data.empty())
        return ExportError::ValueMissing;

    const bool isText = value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
    CString bytes(AsText(value.data));
    if (isText && bytes.back() != '\0')
        bytes += '\0';
    if (bytes.size() > buffer.size())
        return ExportError::NoRoom;

    std::ranges::copy(bytes, buffer.begin());
    return isText && bytes.front() == '\0' ? ExportError::ValueMissing : ExportError::None;
}

ExportError WriteProductRegistryValue(const char* subKey, const char* valueName, const char* value)
{
    if (!IsAcceptable(subKey) || !IsAcceptable(valueName) || !IsAcceptable(value))
        return ExportError::BadText;

    // The length leaves out the terminator, as the readers of these values expect.
    const auto key = registry::CreateKey(HKEY_LOCAL_MACHINE, KeyPath(subKey), KEY_WRITE);
    const bool written =
        key && registry::WriteValue(key.Get(), Stripped(valueName), REG_SZ, TextBytes(value)) == ERROR_SUCCESS;
    return written ? ExportError::None : ExportError::WriteFailed;
}
