#pragma once

#include "framework/Registry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace test
{

/// A registry key as tests prepare and inspect it. Writing creates the key; reading never does. Failures throw.
class Key
{
public:
    Key(HKEY root, std::string path) : m_root(root), m_path(std::move(path)) {}

    /// The subkey at `path`.
    Key operator/(const std::string& path) const { return {m_root, m_path + "\\" + path}; }

    const Key& Create() const;
    const Key& Set(const std::string& name, const std::string& text) const;
    const Key& Set(const std::string& name, DWORD number) const;
    const Key& Set(const std::string& name, int number) const { return Set(name, static_cast<DWORD>(number)); }
    const Key& Set(const std::string& name, unsigned number) const { return Set(name, DWORD{number}); }
    const Key& Set(const std::string& name, DWORD type, ByteView data) const;

    /// Removes the key with all that lies below it.
    void Delete() const;

    /// Takes the right to write from everybody, for this key and all that now lie below it.
    void MakeReadOnly() const;

    /// Gives everybody only these rights on the key until the result is destroyed, which puts back its own.
    [[nodiscard]] std::shared_ptr<void> Restrict(DWORD rights) const;

    bool Exists() const;
    registry::Value Value(const std::string& name) const;
    std::optional<std::string> Text(const std::string& name) const { return Value(name).AsText(); }
    std::optional<DWORD> Number(const std::string& name) const { return Value(name).AsNumber(); }

    /// Every value in and below the key, by its relative path: a text as it is, a number as "dword:" and its decimal
    /// digits, anything else as "hex:" and its bytes.
    std::map<std::string, std::string> Dump() const;

private:
    UniqueKey OpenForWriting() const;

    HKEY m_root;
    std::string m_path;
};

/// The product's key, or one below it, for the machine and for the user.
Key MachineKey(const std::string& path = {});
Key UserKey(const std::string& path = {});

} // namespace test
