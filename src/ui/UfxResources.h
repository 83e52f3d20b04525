#pragma once

// The dialog library's texts. Its instance and resource modules are those of framework/Resources.h.

#include "framework/Text.h"
#include "framework/Win32.h"

#include <initializer_list>
#include <optional>
#include <string_view>

/// The text of `id`, at most 255 characters, from the language module or else the program; empty without one.
CString UfxLoadString(UINT id);

/// The same from the program alone, for when the language module itself is under suspicion.
CString UfxLoadOwnString(UINT id);

/// `format` with "%1" to "%9" and "%A" to "%Z" replaced by the arguments, each cut at 1023 characters. A placeholder
/// without an argument gives nothing and "%%" gives "%". Placeholders inside an argument stay as they are.
CString UfxFormatPlaceholders(std::string_view format, std::initializer_list<std::string_view> arguments);
CString UfxFormatPlaceholdersV(std::string_view format, std::string_view argument);

/// The two letters that name the language modules of `language`, or else of its primary language.
std::optional<std::string_view> UfxLanguageCode(LANGID language);
