#include "framework/Registry.h"

namespace registry
{
namespace
{

// The registry's limits in UTF-16 units, at up to two bytes each in the ANSI code page, and the terminator.
constexpr DWORD kKeyNameCapacity = 255 * 2 + 1;
constexpr DWORD kValueNameCapacity = 16383 * 2 + 1;

template <typename Enumerate>
Names List(DWORD capacity, Enumerate enumerate)
{
    Names list;
    CString buffer(capacity, '\0');
    for (DWORD index = 0;; ++index)
    {
        DWORD length = capacity;
        const LSTATUS status = enumerate(index, buffer.data(), &length);
        if (status != ERROR_SUCCESS)
        {
            list.status = status == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : status;
            return list;
        }
        list.names.emplace_back(buffer, 0, length);
    }
}

template <typename Query>
Value Read(Query query)
{
    constexpr DWORD kUsualSize = 256;

    // Another program may enlarge the value between two attempts.
    Value value;
    DWORD size = kUsualSize;
    do
    {
        value.data.resize(size);
        value.status = query(&value.type, value.data.data(), &size);
    } while (value.status == ERROR_MORE_DATA && size > value.data.size());

    if (!value)
        return {value.status, REG_NONE, {}};
    value.data.resize(size);
    return value;
}

} // namespace

std::optional<CString> Value::AsText() const
{
    if (type != REG_SZ)
        return std::nullopt;
    return CString(TerminatedText(data));
}

std::optional<DWORD> Value::AsNumber() const
{
    if (type != REG_DWORD || data.size() != sizeof(DWORD))
        return std::nullopt;
    return ReadRecord<DWORD>(data);
}

OpenedKey OpenKey(HKEY parent, const CString& path, REGSAM access)
{
    OpenedKey key;
    key.status = ::RegOpenKeyExA(parent, path.c_str(), 0, access, key.handle.Put());
    return key;
}

OpenedKey CreateKey(HKEY parent, const CString& path, REGSAM access, const char* keyClass)
{
    OpenedKey key;
    key.status = ::RegCreateKeyExA(parent, path.c_str(), 0, const_cast<char*>(keyClass), REG_OPTION_NON_VOLATILE,
                                   access, nullptr, key.handle.Put(), nullptr);
    return key;
}

LSTATUS DeleteTree(HKEY parent, const CString& path)
{
    return path.empty() ? ERROR_INVALID_PARAMETER : ::RegDeleteTreeA(parent, path.c_str());
}

Value ReadValue(HKEY key, const CString& name)
{
    return Read([&](DWORD* type, BYTE* data, DWORD* size) {
        return ::RegQueryValueExA(key, name.c_str(), nullptr, type, data, size);
    });
}

Value ReadWideValue(HKEY key, const std::wstring& name)
{
    return Read([&](DWORD* type, BYTE* data, DWORD* size) {
        return ::RegQueryValueExW(key, name.c_str(), nullptr, type, data, size);
    });
}

LSTATUS WriteValue(HKEY key, const CString& name, DWORD type, ByteView data)
{
    return ::RegSetValueExA(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
}

LSTATUS WriteWideValue(HKEY key, const std::wstring& name, DWORD type, ByteView data)
{
    return ::RegSetValueExW(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
}

LSTATUS WriteText(HKEY key, const CString& name, const CString& text, DWORD type)
{
    return WriteValue(key, name, type, TextBytes({text.c_str(), text.size() + 1}));
}

LSTATUS WriteNumber(HKEY key, const CString& name, DWORD number)
{
    return WriteValue(key, name, REG_DWORD, BytesOf(number));
}

Names ListValues(HKEY key)
{
    return List(kValueNameCapacity, [key](DWORD index, char* name, DWORD* length) {
        return ::RegEnumValueA(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

Names ListSubkeys(HKEY key)
{
    return List(kKeyNameCapacity, [key](DWORD index, char* name, DWORD* length) {
        return ::RegEnumKeyExA(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

} // namespace registry
