#pragma once

// Real executables of any version and processor, for test::PutFile. They hold a version resource and no code.

#include "framework/Win32.h"

#include <array>
#include <map>
#include <string>

namespace test
{

/// The bytes of a version resource. `strings` go into the block "040904E4".
std::string VersionResource(std::array<WORD, 4> version, const std::map<std::string, std::string>& strings = {});

/// Where in a `LibraryImage` its resource section begins: with the root directory of the resource tree.
constexpr std::size_t kLibraryResourceOffset = 0x200;

/// The bytes of a DLL, which has no version resource when `versionResource` is empty.
std::string LibraryImage(const std::string& versionResource = {}, WORD machine = IMAGE_FILE_MACHINE_AMD64);

} // namespace test
