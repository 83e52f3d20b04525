#include "framework/Registrar.h"

#include "framework/Resources.h"
#include "framework/SystemPaths.h"

namespace
{

using registry_script::Key;
using registry_script::Value;

// Stops at the first failure.
template <typename Items, typename Step>
LSTATUS ForEach(const Items& items, HKEY key, Step step)
{
    for (const auto& item : items)
    {
        if (const LSTATUS status = step(key, item); status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

LSTATUS IgnoreAbsence(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// A key that is only passed through need not be writable.
REGSAM AccessFor(const Key& key)
{
    return KEY_READ | (key.values.empty() ? 0 : KEY_SET_VALUE);
}

LSTATUS WriteValue(HKEY key, const Value& value)
{
    if (const DWORD* number = std::get_if<DWORD>(&value.data))
        return registry::WriteNumber(key, value.name, *number);
    return registry::WriteText(key, value.name, std::get<CString>(value.data));
}

LSTATUS WriteKey(HKEY parent, const Key& key)
{
    const auto opened = registry::CreateKey(parent, key.name, AccessFor(key));
    const LSTATUS status = opened ? ForEach(key.values, opened.Get(), WriteValue) : opened.status;
    return status == ERROR_SUCCESS ? ForEach(key.subkeys, opened.Get(), WriteKey) : status;
}

LSTATUS RemoveValue(HKEY key, const Value& value)
{
    return value.name.empty() ? ERROR_SUCCESS : IgnoreAbsence(::RegDeleteValueA(key, value.name.c_str()));
}

LSTATUS RemoveKey(HKEY parent, const Key& key)
{
    if (key.removable)
        return IgnoreAbsence(registry::DeleteTree(parent, key.name));

    const auto opened = registry::OpenKey(parent, key.name, AccessFor(key));
    if (!opened)
        return IgnoreAbsence(opened.status);
    const LSTATUS status = ForEach(key.values, opened.Get(), RemoveValue);
    return status == ERROR_SUCCESS ? ForEach(key.subkeys, opened.Get(), RemoveKey) : status;
}

} // namespace

Registrar::Registrar()
{
    AddReplacement("MODULE", ModuleFileName(AfxGetInstanceHandle()));
}

void Registrar::AddReplacement(std::string_view name, CString text)
{
    m_replacements[ToUpper(name)] = std::move(text);
}

HRESULT Registrar::Apply(std::string_view script, Action action) const
{
    const auto roots = registry_script::Parse(script, m_replacements);
    if (!roots)
        return E_INVALIDARG;

    for (const registry_script::Root& root : *roots)
    {
        const LSTATUS status = ForEach(root.subkeys, root.handle, action == Action::Register ? WriteKey : RemoveKey);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT Registrar::ApplyResource(HMODULE module, UINT id, Action action) const
{
    const auto script = LoadModuleResource(module, id, "REGISTRY");
    return script ? Apply(TerminatedText(*script), action) : HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
}
