#pragma once

// The registry in its 8-bit form, and for a value whose texts must keep every character, whatever the ANSI code page
// holds, the wide form. Nothing here throws for a refusal: every result carries the system's status.

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "framework/UniqueHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace registry
{

/// A key, or why there is none.
struct OpenedKey
{
    UniqueKey handle;
    LSTATUS status = ERROR_SUCCESS;

    explicit operator bool() const { return status == ERROR_SUCCESS; }
    HKEY Get() const { return handle.Get(); }
};

/// A value as it is stored, or why it could not be read.
struct Value
{
    LSTATUS status = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    Bytes data;

    explicit operator bool() const { return status == ERROR_SUCCESS; }
    bool IsAbsent() const { return status == ERROR_FILE_NOT_FOUND; }

    /// The text of a REG_SZ value, stored with or without its terminator; none for any other type.
    std::optional<CString> AsText() const;

    /// The number of a four-byte REG_DWORD value; none for anything else.
    std::optional<DWORD> AsNumber() const;
};

/// Opens an existing key.
[[nodiscard]] OpenedKey OpenKey(HKEY parent, const CString& path, REGSAM access);

/// Opens a key, creating it and the keys above it where they are missing.
[[nodiscard]] OpenedKey CreateKey(HKEY parent, const CString& path, REGSAM access, const char* keyClass = nullptr);

/// Deletes a key with everything below it. An empty path is refused, since it would name `parent` itself.
[[nodiscard]] LSTATUS DeleteTree(HKEY parent, const CString& path);

/// Reads a value of any type and size.
[[nodiscard]] Value ReadValue(HKEY key, const CString& name);

[[nodiscard]] LSTATUS WriteValue(HKEY key, const CString& name, DWORD type, ByteView data);
[[nodiscard]] LSTATUS WriteText(HKEY key, const CString& name, const CString& text, DWORD type = REG_SZ);
[[nodiscard]] LSTATUS WriteNumber(HKEY key, const CString& name, DWORD number);

/// Reads a value of any type and size through the wide call: its texts are the UTF-16 that the registry holds.
[[nodiscard]] Value ReadWideValue(HKEY key, const std::wstring& name);

/// Writes a value through the wide call: texts in `data` are UTF-16, and stored as they are.
[[nodiscard]] LSTATUS WriteWideValue(HKEY key, const std::wstring& name, DWORD type, ByteView data);

/// The names of a key's values or subkeys, in the registry's order.
struct Names
{
    std::vector<CString> names;
    LSTATUS status = ERROR_SUCCESS; ///< Anything else: `names` holds only those before the failure.
};

[[nodiscard]] Names ListValues(HKEY key);
[[nodiscard]] Names ListSubkeys(HKEY key);

} // namespace registry
