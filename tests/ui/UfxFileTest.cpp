#include "ui/UfxFile.h"

#include "resources/ErrorIds.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/UfxErrors.h"

#include <array>
#include <filesystem>

namespace
{

using test::RaisesUfxFile;

TEST(UfxFile, ReadsBackWhatItWrote)
{
    CUfxFile file;
    file.Create("data");
    file.Write(TextBytes("\x01\x02\x03"));
    file.WriteZeros(100'000);
    file.Write(TextBytes("end"));
    file.Open();

    EXPECT_EQ(file.ReadNumber(3), 0x030201U);
    EXPECT_EQ(file.GetSize(), 100'006U);
    EXPECT_EQ(test::FileContents("data").substr(3), std::string(100'000, '\0') + "end");
}

TEST(UfxFile, RaisesForAShortReadUnlessTheCallerTakesTheCount)
{
    CUfxFile file(test::PutFile("data", "12345"));
    std::array<std::uint8_t, 10> buffer{};
    file.Open();
    EXPECT_EQ(file.ReadSome(buffer), 5U);
    file.Seek(0);
    EXPECT_THAT([&] { file.Read(buffer); }, RaisesUfxFile(IDS_ERR_FILE_READ, ERROR_INVALID_DATA));
}

TEST(UfxFile, TakesAShortWriteForAFullDisk)
{
    // A pipe that does not wait takes what it has room for and reports success.
    constexpr const char* kName = R"(\\.\pipe\UfxFileTest)";
    const UniqueKernelHandle pipe(
        ::CreateNamedPipeA(kName, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 16, 16, 0, nullptr));
    CUfxFile file;
    file.Open(kName, GENERIC_WRITE);
    DWORD mode = PIPE_NOWAIT;
    ASSERT_TRUE(::SetNamedPipeHandleState(file.GetHandle(), &mode, nullptr, nullptr));

    EXPECT_THAT([&] { file.WriteZeros(100'000); }, RaisesUfxFile(IDS_ERR_FILE_WRITE, ERROR_DISK_FULL));
}

TEST(UfxFile, RaisesForAFailedCloseAndNeverClosesThatHandleAgain)
{
    HANDLE handle = nullptr;
    {
        CUfxFile file;
        file.Create("data");
        handle = file.GetHandle();
        ::SetHandleInformation(handle, HANDLE_FLAG_PROTECT_FROM_CLOSE, HANDLE_FLAG_PROTECT_FROM_CLOSE);
        EXPECT_THAT([&] { file.Close(); }, test::RaisesUfx(IDS_ERR_FILE_CLOSE, "data"));
        EXPECT_FALSE(file.IsOpen());
        ::SetHandleInformation(handle, HANDLE_FLAG_PROTECT_FROM_CLOSE, 0);
    }
    const UniqueKernelHandle left(handle);
    DWORD flags = 0;
    EXPECT_TRUE(::GetHandleInformation(handle, &flags));
}

TEST(UfxFile, SharesReadingUnlessItCreatesOrAsksToWriteData)
{
    CUfxFile file("data");
    const auto openAgain = [] { test::LockFile("data", FILE_SHARE_READ | FILE_SHARE_WRITE).Reset(); };

    file.Create();
    EXPECT_ANY_THROW(openAgain());
    file.Open({}, GENERIC_READ | GENERIC_WRITE);
    EXPECT_NO_THROW(openAgain());
    file.Open({}, FILE_WRITE_DATA);
    EXPECT_ANY_THROW(openAgain());
    EXPECT_THAT([] { CUfxFile("data").Open(); }, RaisesUfxFile(IDS_ERR_FILE_LOCKED, ERROR_SHARING_VIOLATION));
}

TEST(UfxFile, KeepsItsNameUntilCleared)
{
    CUfxFile file;
    file.Create("data");
    file.Close();
    EXPECT_EQ(file.GetName(), "data");
    EXPECT_THAT([&] { file.Close(); }, RaisesUfxFile(IDS_ERR_FILE_CLOSE, ERROR_INVALID_HANDLE));
    EXPECT_THAT([&] { file.Write(TextBytes("x")); }, RaisesUfxFile(IDS_ERR_FILE_WRITE, ERROR_INVALID_HANDLE));

    file.Open();
    file.Clear();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetName(), "");
}

TEST(UfxFile, DeletesAFileThatMayOrMustExist)
{
    CUfxFile file(test::PutFile("data"));
    {
        const auto lock = test::LockFile("data");
        EXPECT_THAT([&] { file.Delete(false); }, test::RaisesUfx(IDS_ERR_FILE_LOCKED, "data"));
    }
    EXPECT_TRUE(file.Delete(true));
    EXPECT_FALSE(file.Delete(false));
    EXPECT_THAT([&] { file.Delete(true); }, test::RaisesUfx(IDS_ERR_FILE_NOT_FOUND, "data"));
    EXPECT_THAT([&] { file.GetAttributes(); }, test::RaisesUfx(IDS_ERR_FILE_NOT_FOUND, "data"));
}

TEST(UfxFile, RenamesWithinItsFolderAndNeverOverAnotherFile)
{
    CUfxFile file(test::PutFile(R"(sub\old)", "mine"));
    test::PutFile(R"(sub\taken)", "theirs");

    EXPECT_THAT([&] { file.Rename("taken"); }, test::RaisesUfx(IDS_ERR_FILE_EXISTS, R"(sub\taken)"));
    file.Rename(R"(C:\elsewhere\new.txt)");
    EXPECT_EQ(file.GetName(), test::TempPath(R"(sub\new.txt)"));
    EXPECT_EQ(test::FileContents(file.GetName()), "mine");
    EXPECT_EQ(test::FileContents(R"(sub\taken)"), "theirs");
}

TEST(UfxFile, WipesAFileAndLeavesNothingBehind)
{
    // The second name shows what has become of the file itself.
    test::PutFile(R"(sub\secret)", std::string(70'000, 's'));
    ASSERT_TRUE(::CreateHardLinkA("witness", R"(sub\secret)", nullptr));

    EXPECT_TRUE(CUfxFile(R"(sub\secret)").WipeAndDelete());
    EXPECT_TRUE(std::filesystem::is_empty("sub"));
    EXPECT_FALSE(CUfxFile(R"(sub\secret)").WipeAndDelete());

    CUfxFile witness("witness");
    witness.Open();
    const FILETIME lastWrite = witness.GetTime().lastWrite;
    SYSTEMTIME time{};
    ::FileTimeToSystemTime(&lastWrite, &time);
    EXPECT_EQ(time.wYear, 1980);
    EXPECT_EQ(witness.GetSize(), 0U);
}

} // namespace
