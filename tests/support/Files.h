#pragma once

// Files as tests prepare and inspect them. A relative path lies in the test's own folder. Failures throw.

#include "framework/UniqueHandle.h"

#include <string>
#include <string_view>

namespace test
{

/// Creates or replaces a file, and the folders above it. Returns its full path.
std::string PutFile(const std::string& path, std::string_view contents = {});

/// All the bytes of a file.
std::string FileContents(const std::string& path);

/// Whether there is a file or folder of that name.
bool Exists(const std::string& path);

/// Keeps an existing file open, so that others may do only what `share` allows. Under Wine as root this is the one
/// way to make a write fail.
[[nodiscard]] UniqueKernelHandle LockFile(const std::string& path, DWORD share = 0);

/// The full path of a file that the build made, given relative to the build folder.
std::string BuiltFile(std::string_view relativePath);

} // namespace test
