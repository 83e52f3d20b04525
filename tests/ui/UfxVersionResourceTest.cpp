#include "ui/UfxVersionResource.h"

#include "framework/ScopeExit.h"
#include "framework/SystemPaths.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace
{

using namespace std::chrono_literals;

constexpr std::array<WORD, 4> kVersion = {1, 2, 3, 4};
constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// The version as our reader gives it, in the form that the system's reader has.
std::optional<std::array<WORD, 4>> OwnVersion(const std::string& path)
{
    const std::optional<UfxVersion> version = CUfxVersionResource(path.c_str()).FindFileVersion();
    if (!version)
        return std::nullopt;
    return std::array{version->major, version->minor, version->build, version->revision};
}

/// Reads the version of `path` again and again for a while, as `change` is made again and again on another thread.
/// Every read must give the file's version or none, and both must occur.
void ReadWhileChanging(const std::string& path, const std::function<void()>& change)
{
    constexpr auto kReadingTime = 1500ms;
    std::atomic<bool> isReading = true;
    std::thread changer([&] {
        while (isReading)
            change();
    });

    int withVersion = 0;
    int without = 0;
    for (const auto end = std::chrono::steady_clock::now() + kReadingTime; std::chrono::steady_clock::now() < end;)
    {
        const std::optional<std::array<WORD, 4>> version = OwnVersion(path);
        EXPECT_EQ(version.value_or(kVersion), kVersion);
        ++(version ? withVersion : without);
    }
    isReading = false;
    changer.join();
    EXPECT_GT(withVersion, 0);
    EXPECT_GT(without, 0);
}

constexpr DWORD kOutsideTheImage = 0x40000000;

/// `image` with the address of the version's bytes far outside the image, which the check refuses and on which the
/// system's reader crashes.
std::string DamagedImage(const std::string& image)
{
    return std::string(image).replace(test::kLibraryDataEntryOffset, sizeof(DWORD), AsText(BytesOf(kOutsideTheImage)));
}

/// Reads the version of the file `path`, which holds `image`, while another program flips the address of the version's
/// bytes between its own and one far outside the image.
void ReadWhileFlipping(const std::string& path, const std::string& image)
{
    const DWORD ownAddress = *ReadRecord<DWORD>(TextBytes(image), test::kLibraryDataEntryOffset);
    DWORD address = kOutsideTheImage;
    ReadWhileChanging(path, [&] {
        // Closed after each change, so that a reader can open the file in between.
        const UniqueKernelHandle file(
            ::CreateFileA(path.c_str(), GENERIC_WRITE, kAnySharing, nullptr, OPEN_EXISTING, 0, nullptr));
        DWORD written = 0;
        if (file &&
            ::SetFilePointer(file.Get(), test::kLibraryDataEntryOffset, nullptr, FILE_BEGIN) ==
                test::kLibraryDataEntryOffset &&
            ::WriteFile(file.Get(), &address, sizeof(address), &written, nullptr))
            address = address == kOutsideTheImage ? ownAddress : kOutsideTheImage;
    });
}

// Another program flips the version's address in the file. Or it swaps the file's folder for one that holds a damaged
// file, which it may do even while the file is open without write sharing. A read that checks the file and then lets
// the system read it again by its name goes down within a second.
TEST(UfxVersionResource, HandsTheSystemOnlyTheBytesThatItChecked)
{
    const std::string image = test::LibraryImage(test::VersionResource(kVersion));
    ReadWhileFlipping(test::PutFile("flipped.dll", image), image);

    const std::string swapped = test::PutFile("swapped\\component.dll", image);
    test::PutFile("decoy\\component.dll", DamagedImage(image));
    ReadWhileChanging(swapped, [] {
        ::MoveFileA("swapped", "spare");
        ::MoveFileA("decoy", "swapped");
        ::MoveFileA("spare", "decoy");
    });
}

/// Whether the folder for temporary files gains or loses a file while `action` runs: its time of last writing changes.
bool ChangesTheTempFolder(const std::function<void()>& action)
{
    constexpr SYSTEMTIME kLongAgo = {.wYear = 1980, .wMonth = 1, .wDay = 2};
    FILETIME before{};
    FILETIME after{};
    const UniqueKernelHandle folder(::CreateFileA(test::TempFolder().c_str(),
                                                  FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kAnySharing, nullptr,
                                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!::SystemTimeToFileTime(&kLongAgo, &before) || !::SetFileTime(folder.Get(), nullptr, nullptr, &before))
        throw std::runtime_error("cannot date the folder for temporary files");
    action();
    ::GetFileTime(folder.Get(), nullptr, nullptr, &after);
    return ::CompareFileTime(&before, &after) != 0;
}

// A file too large to copy quickly has no version: read where it lies, a renamed folder could lead the system to other
// bytes. A file is read where it lies only where the folder for temporary files takes no copy. The reader then holds
// the file open against writers and deleters until the system is done with it, so that another program's changes wait
// or fail.
TEST(UfxVersionResource, ReadsAFileInPlaceOnlyWhereTheTempFolderTakesNoCopy)
{
    const std::string image = test::LibraryImage(test::VersionResource(kVersion));
    const std::string small = test::PutFile("small.dll", image);
    const std::string large = test::PutFile("large.dll", image);
    {
        const UniqueKernelHandle file(
            ::CreateFileA(large.c_str(), GENERIC_WRITE, kAnySharing, nullptr, OPEN_EXISTING, 0, nullptr));
        const LARGE_INTEGER size = {.QuadPart = CUfxVersionResource::kMaxCopySize + 1};
        ASSERT_TRUE(::SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.Get()));
    }
    for (const auto& [path, isCopied] : {std::pair(small, true), std::pair(large, false)})
    {
        std::optional<std::array<WORD, 4>> version;
        EXPECT_EQ(ChangesTheTempFolder([&] { version = OwnVersion(path); }), isCopied) << path;
        EXPECT_EQ(version, isCopied ? std::optional(kVersion) : std::nullopt) << path;
    }

    const test::MissingTempFolder missing;
    EXPECT_EQ(OwnVersion(small), kVersion);
    ReadWhileFlipping(small, image);
}

// The system maps a loaded program or library and a running driver, and lets nobody write them meanwhile.
TEST(UfxVersionResource, ReadsFilesInUse)
{
    const auto isLocked = [](const std::string& path) {
        return !UniqueKernelHandle(
            ::CreateFileA(path.c_str(), GENERIC_WRITE, kAnySharing, nullptr, OPEN_EXISTING, 0, nullptr));
    };
    test::UseRealRegistry();
    const test::Simulator simulator;
    const std::string library = test::Simulator::MediaFolder() + "\\ZIDUD64.DLL";
    const UniqueModule loaded(::LoadLibraryA(library.c_str()));
    ASSERT_TRUE(loaded);

    const std::string driver = test::PutFile(test::SystemPath("DRIVERS\\DARADIV64.SYS"),
                                             test::FileContents(test::Simulator::MediaFolder() + "\\DARADIV64.SYS"));
    const test::ServiceInfo running = {SERVICE_DEMAND_START, true};
    test::SetKernelDriverService(running);
    const ScopeExit removeDriver([] { test::SetKernelDriverService(std::nullopt); });
    ASSERT_EQ(test::KernelDriverService(), running);

    for (const std::string& path : {std::string(ModuleFileName(nullptr)), library, driver})
    {
        ASSERT_TRUE(isLocked(path)) << path;
        const std::optional<std::array<WORD, 4>> version = OwnVersion(path);
        EXPECT_TRUE(version) << path;
        EXPECT_EQ(version, test::SystemVersion(path)) << path;
    }
}

} // namespace
