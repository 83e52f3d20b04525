#include "support/RegistryValues.h"

#include <sddl.h>

#include <stdexcept>

namespace test
{
namespace
{

void Check(LSTATUS status, const std::string& what)
{
    if (status != ERROR_SUCCESS)
        throw std::runtime_error(Printf("registry error %ld at %s", status, what));
}

std::string Describe(const registry::Value& value)
{
    if (auto text = value.AsText())
        return *text;
    if (auto number = value.AsNumber())
        return Printf("dword:%lu", *number);

    std::string hex = "hex:";
    for (const std::uint8_t byte : value.data)
        hex += Printf("%02X", byte);
    return hex;
}

Key ProductKey(HKEY root, const std::string& path)
{
    const Key product(root, "Software\\DAXO-SYSTEMS\\DAXO-KEY");
    return path.empty() ? product : product / path;
}

} // namespace

const Key& Key::Create() const
{
    OpenForWriting();
    return *this;
}

const Key& Key::Set(const std::string& name, const std::string& text) const
{
    Check(registry::WriteText(OpenForWriting().Get(), name, text), name);
    return *this;
}

const Key& Key::Set(const std::string& name, DWORD number) const
{
    return Set(name, REG_DWORD, BytesOf(number));
}

const Key& Key::Set(const std::string& name, DWORD type, ByteView data) const
{
    Check(registry::WriteValue(OpenForWriting().Get(), name, type, data), name);
    return *this;
}

void Key::Delete() const
{
    Check(::RegDeleteTreeA(m_root, m_path.c_str()), m_path);
}

void Key::MakeReadOnly() const
{
    const UniqueKey key = OpenForWriting();
    for (const std::string& subkey : registry::ListSubkeys(key.Get()).names)
        (*this / subkey).MakeReadOnly();

    UniqueLocal descriptor;
    ::ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1, descriptor.Put(),
                                                           nullptr);
    Check(::RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, descriptor.Get()), m_path);
}

std::shared_ptr<void> Key::Restrict(DWORD rights) const
{
    // The handle keeps the rights it was opened with, so that it can give the key its own back.
    auto key = std::make_shared<UniqueKey>(registry::OpenKey(m_root, m_path, READ_CONTROL | WRITE_DAC).handle);
    DWORD size = 0;
    ::RegGetKeySecurity(key->Get(), DACL_SECURITY_INFORMATION, nullptr, &size);
    auto own = std::make_shared<Bytes>(size);
    Check(::RegGetKeySecurity(key->Get(), DACL_SECURITY_INFORMATION, own->data(), &size), m_path);

    UniqueLocal descriptor;
    ::ConvertStringSecurityDescriptorToSecurityDescriptorA(
        (rights ? Printf("D:P(A;;0x%lx;;;WD)", rights) : CString("D:P")).c_str(), SDDL_REVISION_1, descriptor.Put(),
        nullptr);
    Check(::RegSetKeySecurity(key->Get(), DACL_SECURITY_INFORMATION, descriptor.Get()), m_path);
    return std::shared_ptr<void>(
        nullptr, [key, own](void*) { ::RegSetKeySecurity(key->Get(), DACL_SECURITY_INFORMATION, own->data()); });
}

bool Key::Exists() const
{
    return static_cast<bool>(registry::OpenKey(m_root, m_path, KEY_READ));
}

registry::Value Key::Value(const std::string& name) const
{
    const auto key = registry::OpenKey(m_root, m_path, KEY_READ);
    return key ? registry::ReadValue(key.Get(), name) : registry::Value{key.status};
}

std::map<std::string, std::string> Key::Dump() const
{
    std::map<std::string, std::string> values;
    const auto key = registry::OpenKey(m_root, m_path, KEY_READ);
    if (!key)
        return values;

    for (const std::string& name : registry::ListValues(key.Get()).names)
        values[name] = Describe(registry::ReadValue(key.Get(), name));
    for (const std::string& subkey : registry::ListSubkeys(key.Get()).names)
    {
        for (const auto& [name, value] : (*this / subkey).Dump())
            values[subkey + "\\" + name] = value;
    }
    return values;
}

UniqueKey Key::OpenForWriting() const
{
    auto key = registry::CreateKey(m_root, m_path, KEY_ALL_ACCESS);
    Check(key.status, m_path);
    return std::move(key.handle);
}

Key MachineKey(const std::string& path)
{
    return ProductKey(HKEY_LOCAL_MACHINE, path);
}

Key UserKey(const std::string& path)
{
    return ProductKey(HKEY_CURRENT_USER, path);
}

} // namespace test
