#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test
{

std::string PutFile(const std::string& path, std::string_view contents)
{
    const fs::path fullPath = fs::absolute(path);
    fs::create_directories(fullPath.parent_path());
    std::ofstream file(fullPath, std::ios::binary);
    if (!(file << contents << std::flush))
        throw std::runtime_error("cannot write " + path);
    return fullPath.string();
}

std::string FileContents(const std::string& path)
{
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream contents;
    contents << file.rdbuf();
    return std::move(contents).str();
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

UniqueKernelHandle LockFile(const std::string& path, DWORD share)
{
    UniqueKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        throw std::runtime_error("cannot lock " + path);
    return file;
}

std::string BuiltFile(std::string_view relativePath)
{
    return (fs::path("Z:" BUILD_FOLDER) / relativePath).lexically_normal().make_preferred().string();
}

} // namespace test
