#pragma once

// A language module holds the resources of a program file in another language, and lies beside that file.

#include "framework/Text.h"

#include <string_view>

/// `path` up to the sixth character of its name, without trailing digits: "C:\prog\TOOL" for "C:\prog\TOOL32.EXE".
[[nodiscard]] CString UfxLanguageModuleBase(std::string_view path);

/// The language module of the file `path`: for "Viewer32.dll" and "DE" that is "Viewer32.lDE", or in the short form of
/// 16-bit programs "Viewer16.lDE".
[[nodiscard]] CString MakeLanguageModuleName(std::string_view path, std::string_view languageCode,
                                             bool shortForm = false);

/// Checks that the language module of `programFile`, if there is one, belongs to it, and returns the module's path.
/// `expectedName` is the name under which the program file was built.
///
/// Raises CUfxException with one of three codes: the version information is invalid, the module has another internal
/// name, or its version lies outside what the program file accepts.
CString UfxVerifyLanguageModule(const CString& programFile, std::string_view languageCode,
                                std::string_view expectedName, bool shortForm = false);
