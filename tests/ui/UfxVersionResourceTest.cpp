#include "ui/UfxVersionResource.h"

#include "framework/ScopeExit.h"
#include "framework/SystemPaths.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{

using namespace std::chrono_literals;

constexpr UfxVersion kVersion = {1, 2, 3, 4};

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
        const std::optional<UfxVersion> version = CUfxVersionResource(path.c_str()).FindFileVersion();
        EXPECT_EQ(version.value_or(kVersion), kVersion);
        ++(version ? withVersion : without);
    }
    isReading = false;
    changer.join();
    EXPECT_GT(withVersion, 0);
    EXPECT_GT(without, 0);
}

// Another program flips the address of the version's bytes between its own and one far outside the image, which the
// check refuses and on which the system's reader crashes. Or it swaps the file's folder for one that holds such a
// file, which it may do even while the file is open without write sharing. A read that checks the file and then lets
// the system read it again by its name goes down within a second.
TEST(UfxVersionResource, HandsTheSystemOnlyTheBytesThatItChecked)
{
    constexpr DWORD kOutsideTheImage = 0x40000000;
    const std::string image = test::LibraryImage(test::VersionResource({1, 2, 3, 4}));
    const DWORD ownAddress = *ReadRecord<DWORD>(TextBytes(image), test::kLibraryDataEntryOffset);
    const std::string damaged =
        std::string(image).replace(test::kLibraryDataEntryOffset, sizeof(DWORD), AsText(BytesOf(kOutsideTheImage)));

    const std::string flipped = test::PutFile("flipped.dll", image);
    DWORD address = kOutsideTheImage;
    ReadWhileChanging(flipped, [&] {
        // Closed after each change, so that a reader can open the file in between.
        constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const UniqueKernelHandle file(
            ::CreateFileA(flipped.c_str(), GENERIC_WRITE, kAnySharing, nullptr, OPEN_EXISTING, 0, nullptr));
        DWORD written = 0;
        if (file &&
            ::SetFilePointer(file.Get(), test::kLibraryDataEntryOffset, nullptr, FILE_BEGIN) ==
                test::kLibraryDataEntryOffset &&
            ::WriteFile(file.Get(), &address, sizeof(address), &written, nullptr))
            address = address == kOutsideTheImage ? ownAddress : kOutsideTheImage;
    });

    const std::string swapped = test::PutFile("swapped\\component.dll", image);
    test::PutFile("decoy\\component.dll", damaged);
    ReadWhileChanging(swapped, [] {
        ::MoveFileA("swapped", "spare");
        ::MoveFileA("decoy", "swapped");
        ::MoveFileA("spare", "decoy");
    });
}

/// The version as the system's own reader gives it.
std::optional<UfxVersion> SystemVersion(const std::string& path)
{
    DWORD unused = 0;
    std::string block(::GetFileVersionInfoSizeA(path.c_str(), &unused), '\0');
    void* fixed = nullptr;
    UINT size = 0;
    if (block.empty() || !::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) ||
        !::VerQueryValueA(block.data(), "\\", &fixed, &size) || size != sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return UfxVersion{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
                      LOWORD(info.dwFileVersionLS)};
}

// The system maps a loaded program or library and a running driver, and lets nobody write them meanwhile.
TEST(UfxVersionResource, ReadsFilesInUse)
{
    const auto isLocked = [](const std::string& path) {
        constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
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
        const std::optional<UfxVersion> version = CUfxVersionResource(path.c_str()).FindFileVersion();
        EXPECT_TRUE(version) << path;
        EXPECT_EQ(version, SystemVersion(path)) << path;
    }
}

} // namespace
