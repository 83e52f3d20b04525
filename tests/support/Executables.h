#pragma once

// Real executables of any version and processor, for test::PutFile. They hold a version resource and no code.
// Other files carry their version in a marker among their bytes.

#include "framework/Win32.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace test
{

/// The bytes of a version resource. `strings` go into the block "040904E4".
std::string VersionResource(std::array<WORD, 4> version, const std::map<std::string, std::string>& strings = {});

/// Where in a `LibraryImage` its resource section begins: with the root directory of the resource tree.
constexpr std::size_t kLibraryResourceOffset = 0x200;

/// Where in a `LibraryImage` with a version resource the data entry of that resource lies, behind three directories
/// of one entry each; it begins with the address of the version's bytes.
constexpr std::size_t kLibraryDataEntryOffset =
    kLibraryResourceOffset + 3 * (sizeof(IMAGE_RESOURCE_DIRECTORY) + sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY));

/// The bytes of a DLL, which has no version resource when `versionResource` is empty.
std::string LibraryImage(const std::string& versionResource = {}, WORD machine = IMAGE_FILE_MACHINE_AMD64);

/// The bytes of a narrow version marker of that name, dated 14 November 2005. Throws std::invalid_argument unless major
/// and minor fit in a byte.
std::string VersionMarker(std::string_view name, std::array<WORD, 4> version);

/// The file version of `path` as the system's own reader gives it; none when it gives none.
std::optional<std::array<WORD, 4>> SystemVersion(const std::string& path);

} // namespace test
