#include "base/File.h"

#include "base/FileImplWin.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/Isolated.h"

#include <gtest/gtest.h>

namespace dxs
{
namespace
{

using test::ErrorOf;

constexpr FileMode kReadWrite = FileMode::Read | FileMode::Write;

std::string ReadUpTo(File& file, std::size_t size)
{
    std::string bytes(size, '\0');
    bytes.resize(file.Read(bytes.data(), size, false));
    return bytes;
}

TEST(File, ReadsWritesAndSeeks)
{
    File file("a");
    file.Create(kReadWrite);
    file.Write("abcdef", 6);
    file.Flush();
    EXPECT_EQ(file.GetSize(), 6U);
    EXPECT_EQ(file.Seek(2), 2U);
    EXPECT_EQ(ReadUpTo(file, 2), "cd");
    EXPECT_EQ(file.Tell(), 4U);
    file.Truncate();
    EXPECT_EQ(file.Rewind(), 0U);
    EXPECT_EQ(file.SeekEnd(), 4U);
    EXPECT_EQ(ReadUpTo(file, 2), "");
    char byte = 0;
    EXPECT_EQ(ErrorOf([&] { file.Read(&byte, 1, true); }), IDS_ERR_FILE_READ);

    EXPECT_FALSE(file.Delete());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(test::FileContents("a"), "abcd");
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(test::Exists("a"));
}

TEST(File, OpensAsTheModeSays)
{
    const struct
    {
        FileMode mode;
        ErrorCode whenMissing;
        ErrorCode whenPresent;
        std::uint64_t position;
        const char* contents;
    } cases[] = {
        {FileMode::Read, IDS_ERR_FILE_NOT_FOUND, 0, 0, "old"},
        {FileMode::Read | FileMode::Append, IDS_ERR_FILE_NOT_FOUND, 0, 3, "old"},
        {FileMode::Read | FileMode::OpenAlways, 0, 0, 0, "old"},
        {FileMode::Read | FileMode::Truncate, IDS_ERR_FILE_OPEN, IDS_ERR_FILE_OPEN, 0, "old"},
        {FileMode::OpenAlways | FileMode::Truncate, IDS_ERR_FILE_OPEN, IDS_ERR_FILE_OPEN, 0, "old"},
        {FileMode::Write, 0, 0, 0, "old"},
        {FileMode::WriteShared, 0, 0, 0, "old"},
        {FileMode::Write | FileMode::Truncate, IDS_ERR_FILE_NOT_FOUND, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUnderlying(c.mode));
        File file(std::to_string(ToUnderlying(c.mode)));
        EXPECT_EQ(ErrorOf([&] { file.Open(c.mode); }), c.whenMissing);
        EXPECT_EQ(file.IsOpen(), c.whenMissing == 0);
        file.Close();

        test::PutFile(file.GetName(), "old");
        EXPECT_EQ(ErrorOf([&] { file.Open(c.mode); }), c.whenPresent);
        EXPECT_EQ(file.IsOpen() ? file.Tell() : 0, c.position);
        file.Close();
        EXPECT_EQ(test::FileContents(file.GetName()), c.contents);
    }
}

TEST(File, LetsOthersInOnlyWithASharedMode)
{
    const struct
    {
        FileMode first;
        FileMode second;
        ErrorCode error;
    } cases[] = {
        {FileMode::Read, FileMode::ReadShared, IDS_ERR_FILE_LOCKED},
        {FileMode::ReadShared, FileMode::ReadShared, 0},
        {FileMode::ReadShared, FileMode::WriteShared, IDS_ERR_FILE_LOCKED},
        {FileMode::WriteShared, FileMode::WriteShared, 0},
    };
    for (const auto& c : cases)
    {
        File first(test::PutFile("a"));
        first.Open(c.first);
        EXPECT_EQ(ErrorOf([&] { File("a").Open(c.second); }), c.error);
    }
}

TEST(File, CreateEmptiesAnExistingFileUnlessItIsLocked)
{
    File file(test::PutFile("a", "old"));
    {
        const auto lock = test::LockFile("a");
        EXPECT_EQ(ErrorOf([&] { file.Create(kReadWrite); }), IDS_ERR_FILE_LOCKED);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(test::FileContents("a"), "old");
    file.Create(FileMode::Read);
    EXPECT_EQ(file.GetSize(), 0U);

    File("hidden").Create(FileMode::Write | FileMode::Hidden);
    EXPECT_NE(::GetFileAttributesA("hidden") & FILE_ATTRIBUTE_HIDDEN, 0U);
}

TEST(File, CreateSaysWhyANewFileCannotBeMade)
{
    EXPECT_EQ(ErrorOf([] { File(R"(missing\a)").Create(kReadWrite); }), IDS_ERR_FOLDER_NOT_FOUND);

    // The one kind of folder in which even root cannot create a file.
    const FileString closedFolder = R"(Z:\sys\)";
    if (!closedFolder.DirectoryExists())
        GTEST_SKIP() << "needs Wine's view of the host";
    EXPECT_EQ(ErrorOf([&] { File(closedFolder + "a").Create(kReadWrite); }), IDS_ERR_ACCESS_DENIED);
}

TEST(File, CreatesFolders)
{
    File nested(R"(a\b/c)");
    EXPECT_EQ(ErrorOf([&] { nested.CreateDirectory(); }), IDS_ERR_FILE_CREATE);
    nested.CreateDirectory(FileMode::WithParents);
    EXPECT_TRUE(nested.GetName().DirectoryExists());
    EXPECT_EQ(ErrorOf([&] { nested.CreateDirectory(FileMode::WithParents); }), 0);

    File("d").Create(FileMode::Folder);
    EXPECT_TRUE(FileString("d").DirectoryExists());

    test::PutFile("file");
    EXPECT_EQ(ErrorOf([] { File(R"(file\e)").CreateDirectory(FileMode::WithParents); }), IDS_ERR_FILE_CREATE);
}

TEST(File, CreatesNetworkFoldersOnlyBelowTheShare)
{
    const auto error =
        test::Raised<FileException>([] { File(R"(\\server\share\x\y)").CreateDirectory(FileMode::WithParents); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetFileName(), R"(\\server\share\x)");
    EXPECT_FALSE(test::Exists("server"));

    File(R"(\\?\)" + test::TempPath(R"(x\y)")).CreateDirectory(FileMode::WithParents);
    EXPECT_TRUE(test::Exists(R"(x\y)"));
}

TEST(File, ReportsFailedChangesUnderItsCurrentName)
{
    File file(test::PutFile("a", "old"));
    file.Open(FileMode::Read);
    EXPECT_EQ(ErrorOf([&] { file.Flush(); }), 0);
    EXPECT_NE(ErrorOf([&] { file.Truncate(); }), 0);
    EXPECT_NE(ErrorOf([&] { file.Wipe(); }), 0);

    file.SetName("b");
    const auto error = test::Raised<FileException>([&] { file.Write("x", 1); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), IDS_ERR_ACCESS_DENIED);
    EXPECT_EQ(error->GetFileName(), "b");
    EXPECT_EQ(error->GetSystemError(), DWORD{ERROR_ACCESS_DENIED});
}

TEST(File, ReportsUseWithoutANameOrWhileClosed)
{
    File file;
    EXPECT_EQ(ErrorOf([&] { file.GetName(); }), IDS_ERR_BAD_PATH);
    EXPECT_EQ(ErrorOf([&] { file.GetSize(); }), IDS_ERR_FILE_READ);
    EXPECT_EQ(ErrorOf([&] { file.Write("x", 1); }), IDS_ERR_FILE_WRITE);
}

/// Opens the file and returns its handle, relying on Windows to reuse the value that was closed last.
HANDLE OpenAndSpy(File& file, FileMode mode)
{
    const HANDLE handle = UniqueKernelHandle(::CreateEventA(nullptr, FALSE, FALSE, nullptr)).Get();
    file.Open(mode);
    return handle;
}

TEST(File, ReportsAShortWriteAndAFailedFlush)
{
    constexpr const char* kPipe = R"(\\.\pipe\short-write)";
    constexpr DWORD kRoom = 16;
    UniqueKernelHandle reader(::CreateNamedPipeA(kPipe, PIPE_ACCESS_DUPLEX, 0, 1, kRoom, kRoom, 0, nullptr));
    File file(kPipe);
    DWORD mode = PIPE_NOWAIT;
    ASSERT_TRUE(::SetNamedPipeHandleState(OpenAndSpy(file, kReadWrite), &mode, nullptr, nullptr));

    const std::string bytes(kRoom * 2, 'x');
    EXPECT_EQ(ErrorOf([&] { file.Write(bytes.data(), bytes.size()); }), IDS_ERR_FILE_WRITE);
    ASSERT_TRUE(::DisconnectNamedPipe(reader.Get()));
    EXPECT_EQ(ErrorOf([&] { file.Flush(); }), IDS_ERR_FILE_WRITE);
}

TEST(File, ReportsAFailedCloseOnlyWhenAskedToClose)
{
    File file(test::PutFile("a"));
    ASSERT_TRUE(::CloseHandle(OpenAndSpy(file, FileMode::Read)));
    EXPECT_EQ(ErrorOf([&] { file.Close(); }), IDS_ERR_FILE_CLOSE);
    EXPECT_FALSE(file.IsOpen());

    EXPECT_NO_THROW({
        File dying("a");
        ::CloseHandle(OpenAndSpy(dying, FileMode::Read));
    });
}

TEST(File, WipesFromTheStartWhereverItStands)
{
    struct WatchedFile : File
    {
        using File::File;

        void Write(const void* data, std::size_t size) override
        {
            writes.emplace_back(Tell(), size);
            EXPECT_EQ(std::string_view(static_cast<const char*>(data), size), std::string(size, '\0'));
            File::Write(data, size);
        }

        std::vector<std::pair<std::uint64_t, std::size_t>> writes;
    } file(test::PutFile("a", std::string(100'000, 's')));

    file.Open(kReadWrite);
    file.Seek(10);
    EXPECT_TRUE(file.Wipe());
    EXPECT_EQ(file.writes, (decltype(file.writes){{0, 61'440}, {61'440, 38'560}}));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(test::FileContents("a"), "");
}

TEST(File, ExplainsTheWindowsError)
{
    FileImplWin impl;
    impl.Create(test::TempPath("a"), kReadWrite);
    const std::string file = "a";
    const std::string drive = test::TempFolder().substr(0, 2);
    const struct
    {
        DWORD systemError;
        ErrorCode code;
        std::string subject;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, IDS_ERR_FILE_NOT_FOUND, file},
        {ERROR_PATH_NOT_FOUND, IDS_ERR_FOLDER_NOT_FOUND, file},
        {ERROR_TOO_MANY_OPEN_FILES, IDS_ERR_TOO_MANY_FILES, file},
        {ERROR_ACCESS_DENIED, IDS_ERR_ACCESS_DENIED, file},
        {ERROR_NOT_ENOUGH_MEMORY, IDS_ERR_OUT_OF_MEMORY, file},
        {ERROR_SHARING_VIOLATION, IDS_ERR_FILE_LOCKED, file},
        {ERROR_LOCK_VIOLATION, IDS_ERR_FILE_LOCKED, file},
        {ERROR_FILE_READ_ONLY, IDS_ERR_FILE_WRITE, file},
        {ERROR_ALREADY_EXISTS, IDS_ERR_FILE_EXISTS, file},
        {ERROR_INVALID_DRIVE, IDS_ERR_INVALID_DRIVE, drive},
        {ERROR_WRITE_PROTECT, IDS_ERR_DISK_WRITE_PROTECTED, drive},
        {ERROR_BAD_UNIT, IDS_ERR_INVALID_DRIVE, drive},
        {ERROR_NOT_READY, IDS_ERR_DISK_NOT_READY, drive},
        {ERROR_CRC, IDS_ERR_FILE_READ, drive},
        {ERROR_SEEK, IDS_ERR_DISK_SEEK, drive},
        {ERROR_NOT_DOS_DISK, IDS_ERR_DISK_FORMAT, drive},
        {ERROR_SECTOR_NOT_FOUND, IDS_ERR_DISK_SEEK, drive},
        {ERROR_WRITE_FAULT, IDS_ERR_FILE_WRITE, drive},
        {ERROR_READ_FAULT, IDS_ERR_FILE_READ, drive},
        {ERROR_GEN_FAILURE, IDS_ERR_INVALID_DRIVE, drive},
        {ERROR_WRONG_DISK, IDS_ERR_DISK_CHANGE, drive},
        {ERROR_BAD_COMMAND, IDS_ERR_FILE_OPEN, file},
        {ERROR_SUCCESS, IDS_ERR_FILE_OPEN, file},
    };
    for (const auto& c : cases)
    {
        ::SetLastError(c.systemError);
        const auto error = test::Raised<FileException>([&] { impl.Throw(IDS_ERR_FILE_OPEN); }).value();
        SCOPED_TRACE(c.systemError);
        EXPECT_EQ(error.GetCode(), c.code);
        EXPECT_EQ(error.GetParameter(0), c.subject);
        EXPECT_EQ(error.GetSystemError(), c.systemError);
    }
}

TEST(File, CountsTimesFromTheYear2000)
{
    const SYSTEMTIME written{2000, 1, 0, 2, 0, 0, 5, 0};
    FILETIME time{};
    ASSERT_TRUE(::SystemTimeToFileTime(&written, &time));
    File file("a");
    ASSERT_TRUE(::SetFileTime(OpenAndSpy(file, FileMode::Write), nullptr, nullptr, &time));
    file.Close();

    FileImplWin impl;
    impl.Open("a", FileMode::Read);
    EXPECT_EQ(impl.GetTimes().written, 24U * 60 * 60 + 5);
}

} // namespace
} // namespace dxs
