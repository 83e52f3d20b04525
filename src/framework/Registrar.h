#pragma once

#include "framework/RegistryScript.h"

#include <string_view>

/// Writes the registry entries of a registration script, and removes them again.
///
///     HKLM
///     {
///         NoRemove SOFTWARE
///         {
///             'Our Key' = s 'its default value'
///             {
///                 val Icon = s '"%MODULE%",1'
///                 val Count = d 3
///             }
///         }
///     }
///
/// The roots are HKLM, HKCU and HKCR. Words are separated by white space; one in single quotes may hold blanks, and a
/// quote as two. Unregistering deletes a key with everything below it unless it is marked NoRemove; in such a key only
/// the script's named values go. "%NAME%" is replaced inside a word once the script has been split, so a replacement
/// may hold any character; "%%" is a percent sign.
class Registrar
{
public:
    enum class Action
    {
        Register,
        Unregister,
    };

    /// Starts with the replacement MODULE, the path of the instance.
    Registrar();

    void AddReplacement(std::string_view name, CString text);

    /// A faulty script answers E_INVALIDARG and changes nothing. Otherwise the result is the registry's first refusal;
    /// what is already gone is no failure when unregistering.
    [[nodiscard]] HRESULT Apply(std::string_view script, Action action) const;

    /// The same for the "REGISTRY" resource `id` of `module`; a failure if it has none.
    [[nodiscard]] HRESULT ApplyResource(HMODULE module, UINT id, Action action) const;

private:
    registry_script::Replacements m_replacements;
};
