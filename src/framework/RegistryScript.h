#pragma once

#include "framework/Registry.h"

#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

/// The key tree that a registration script describes; Registrar has the syntax.
namespace registry_script
{

/// Texts by their name in upper case.
using Replacements = std::map<CString, CString>;

struct Value
{
    CString name; ///< Empty for a key's default value.
    std::variant<CString, DWORD> data;
};

struct Key
{
    CString name;
    bool removable = true;
    std::vector<Value> values;
    std::vector<Key> subkeys;
};

struct Root
{
    HKEY handle;
    std::vector<Key> subkeys;
};

/// None if anything in the script is faulty, an unknown replacement included.
std::optional<std::vector<Root>> Parse(std::string_view script, const Replacements& replacements);

} // namespace registry_script
