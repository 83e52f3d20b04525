#include "base/FileString.h"

#include "framework/Win32.h"
#include "support/Files.h"
#include "support/Isolated.h"

#include <gtest/gtest.h>

namespace dxs
{
namespace
{

TEST(FileString, IsAbsoluteWithADriveOrTwoEqualSeparators)
{
    for (const char* path : {"C:", "C:x", R"(\\server\x)", "//x"})
        EXPECT_TRUE(FileString(path).IsAbsolute()) << path;
    for (const char* path : {"", "x", R"(\x)", "/x", R"(\/x)"})
        EXPECT_FALSE(FileString(path).IsAbsolute()) << path;
}

TEST(FileString, TellsFilesFromFolders)
{
    test::PutFile(R"(folder\file)");
    EXPECT_TRUE(FileString(R"(folder\file)").FileExists());
    EXPECT_FALSE(FileString(R"(folder\file)").DirectoryExists());
    EXPECT_TRUE(FileString("folder").DirectoryExists());
    EXPECT_FALSE(FileString("folder").FileExists());
    EXPECT_FALSE(FileString("missing").FileExists());
    EXPECT_FALSE(FileString("missing").DirectoryExists());
}

TEST(FileString, TakesAPathApart)
{
    const struct
    {
        FileString path;
        std::string drive, folder, name, stem, extension;
    } cases[] = {
        {R"(C:\work\a.tar.gz)", "C:", R"(C:\work)", "a.tar.gz", "a.tar", "gz"},
        {R"(C:\dir.d/file)", "C:", R"(C:\dir.d)", "file", "file", ""},
        {R"(C:\work\.profile)", "C:", R"(C:\work)", ".profile", "", "profile"},
        {R"(C:\work\)", "C:", R"(C:\work)", "", "", ""},
        {R"(C:\)", "C:", "C:", "", "", ""},
        {R"(\\server\share\x)", R"(\\server)", R"(\\server\share)", "x", "x", ""},
        {"//server/share/x", R"(\\server\share)", R"(\\server\share)", "x", "x", ""},
        {"a.txt", test::TempFolder(), test::TempFolder(), "a.txt", "a", "txt"},
        {"", test::TempFolder(), test::TempFolder(), "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.path.GetDrive(), c.drive);
        EXPECT_EQ(c.path.GetDirectory(), c.folder);
        EXPECT_EQ(c.path.GetName(true), c.name);
        EXPECT_EQ(c.path.GetName(false), c.stem);
        EXPECT_EQ(c.path.GetExtension(), c.extension);
    }
}

TEST(FileString, SplitsTheFullPath)
{
    using Components = std::vector<StringBase>;
    EXPECT_EQ(FileString(R"(C:\work\old\../a.txt)").Split(), (Components{"C:", "work", "a.txt"}));
    EXPECT_EQ(FileString(R"(C:\)").Split(), Components{"C:"});
    EXPECT_EQ(FileString(R"(\\server\share\x)").Split(), (Components{"", "", "server", "share", "x"}));
}

struct Edit
{
    FileString path;
    const char* argument;
    const char* expected;
};

TEST(FileString, ReplacesTheExtension)
{
    for (Edit edit : {Edit{"a.txt", "ini", "a.ini"}, Edit{"a.txt", ".ini", "a.ini"}, Edit{"a.txt", "", "a."},
                      Edit{R"(dir.d\a)", "ini", R"(dir.d\a.ini)"}})
    {
        edit.path.SetExtension(edit.argument);
        EXPECT_EQ(edit.path, edit.expected);
    }
}

TEST(FileString, JoinsWithExactlyOneSeparator)
{
    for (Edit edit : {Edit{"a", "b", R"(a\b)"}, Edit{R"(a\)", "b", R"(a\b)"}, Edit{"a", "/b", "a/b"},
                      Edit{"a/", R"(\b)", R"(a\b)"}, Edit{"", "b", "b"}, Edit{"a", "", "a"}})
    {
        edit.path.Append(edit.argument);
        EXPECT_EQ(edit.path, edit.expected);
    }
}

TEST(FileString, CompletesAPathOrLeavesItAloneButNeverCutsIt)
{
    const std::string longest(MAX_PATH - 1 - test::TempPath("").size(), 'x');
    EXPECT_EQ(FileString(longest).GetFullPath(), test::TempPath(longest));

    // Whether the 8-bit functions resolve longer paths depends on the system.
    for (const std::string& name : {longest + 'x', std::string(2000, 'x')})
    {
        const FileString full = FileString(name).GetFullPath();
        EXPECT_TRUE(full == name || full == test::TempPath(name)) << full;
    }
    EXPECT_EQ(FileString("  ").GetFullPath(), "  ");
}

TEST(FileString, ShowsPathsAsMessagesDo)
{
    const struct
    {
        const char* current;
        FileString path;
        const char* expected;
        PathDisplay flags = PathDisplay::Relative;
        std::size_t maxLength = FileString::kUnlimited;
    } cases[] = {
        {R"(C:\windows)", "", "<none>"},
        {R"(C:\windows)", R"(c:\WINDOWS\a.txt)", "a.txt"},
        {R"(C:\windows)", R"(C:\windows)", "."},
        {R"(C:\windows)", R"(C:\windows\)", "."},
        {R"(C:\windows)", "c:", "."},
        {R"(C:\windows)", R"(C:\windowsill\a)", R"(\windowsill\a)"},
        {R"(C:\windows)", R"(sub\a)", R"(sub\a)"},
        {R"(C:\windows)", R"(q:\data\x)", R"(Q:\data\x)"},
        {R"(C:\)", R"(C:\a.txt)", "a.txt"},
        {R"(C:\)", R"(\\server\share)", R"(\\server\share)"},
        {R"(C:\)", "", "", PathDisplay::None},
        {R"(C:\)", R"(c:\My Files\a)", R"("C:\My Files\a")", PathDisplay::None},
        {R"(C:\)", R"(c:\My Files\a)", R"(C:\My Files\a)", PathDisplay::NoQuotes},
        {R"(C:\)", R"(C:\a\b\c\file.txt)", R"(C:\...\c\file.txt)", PathDisplay::None, 11},
        {R"(C:\)", R"(\a\b\c\file.txt)", R"(\...\file.txt)", PathDisplay::None, 3},
        {R"(C:\)", R"(\file.txt)", R"(\file.txt)", PathDisplay::None, 3},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(::SetCurrentDirectoryA(c.current));
        EXPECT_EQ(c.path.GetDisplayText(c.maxLength, c.flags), c.expected);
    }
}

TEST(FileString, ShowsAnotherDriveRelativeToItsOwnCurrentFolder)
{
    ASSERT_TRUE(::SetCurrentDirectoryA(R"(C:\windows)"));
    ASSERT_TRUE(::SetEnvironmentVariableA("=R:", R"(R:\data)"));
    EXPECT_EQ(FileString(R"(R:\data\x)").GetDisplayText(), "R:x");
    EXPECT_EQ(FileString().GetFullPath(), R"(C:\windows)");
}

} // namespace
} // namespace dxs
