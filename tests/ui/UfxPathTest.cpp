#include "ui/UfxPath.h"

#include "framework/ScopeExit.h"
#include "framework/WinApp.h"
#include "resources/ErrorIds.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/UfxErrors.h"
#include "ui/UfxAppValues.h"

namespace
{

using enum UfxPathPart;

TEST(UfxPath, SplitsIntoDriveFolderNameAndExtension)
{
    const struct
    {
        const char* path;
        UfxPathPart parts;
        const char* piece;
    } cases[] = {
        {R"(C:\a\b.txt)", Location, R"(C:\a)"},
        {R"(C:\a\b.txt)", Folder, R"(\a)"},
        {R"(C:\a\b.txt)", Name, "b"},
        {R"(C:\a\b.c.txt)", Extension, ".txt"},
        {R"(C:/a/b.txt)", FileName, "b.txt"},
        {R"(C:\a\b.txt)", AllButExtension, R"(C:\a\b)"},
        {R"(C:\b.txt)", Location, R"(C:\)"},
        {R"(C:\a\.)", Location, R"(C:\a)"},
        {R"(C:\a.d\b)", Extension, ""},
        {"C:b.txt", Name, "b"},
        {"C:b.txt", Location, "C:"},
        {R"(\\srv\share\f.txt)", Drive, R"(\\srv\share)"},
        {R"(\\srv\share)", Folder, ""},
        {R"(\a\b)", Drive, ""},
        {R"(a\b\c)", Drive, "a"},
        {"b.txt", Location, ""},
        {"", Location | FileName, ""},
    };
    for (const auto& [path, parts, piece] : cases)
        EXPECT_EQ(UfxExtractPath(path, parts), piece) << path << ' ' << ToUnderlying(parts);
}

TEST(UfxPath, AddsSeparatorAndExtensionOnlyWhereMissing)
{
    EXPECT_EQ(UfxAppendPath(R"(C:\dir)", ""), R"(C:\dir\)");
    EXPECT_EQ(UfxAppendPath(R"(C:\dir/)", "x"), R"(C:\dir/x)");
    EXPECT_EQ(UfxAppendPath("", "x"), "x");
    EXPECT_EQ(UfxSetDefaultExtension(R"(a.b\name)", ".ini"), R"(a.b\name.ini)");
    EXPECT_EQ(UfxSetDefaultExtension("x.", ".ini"), "x.");
}

TEST(UfxPath, CompletesARelativePathWithItsBase)
{
    const struct
    {
        const char* path;
        const char* base;
        const char* absolute;
    } cases[] = {
        {R"(..\x)", R"(C:\a\b)", R"(C:\a\x)"},
        {R"(..\..\x)", R"(C:\a\)", R"(C:\x)"},
        {R"(.\x\..\..y\)", R"(C:\a)", R"(C:\a\..y\)"},
        {"..", R"(C:\a)", R"(C:\)"},
        {"..", R"(C:\a\b)", R"(C:\a)"},
        {R"(..\..\..\x)", R"(\\srv\share\a)", R"(\\srv\share\x)"},
        {R"(..\x)", "C:a", "C:x"},
        {R"(..\..\x)", R"(C:a\b)", "C:x"},
        // The drive's current folder, not its root.
        {"..", "C:a", "C:"},
        {"x", "C:", "C:x"},
        {R"(.\x\y)", "C:", R"(C:x\y)"},
        {R"(..\x)", R"(\ab)", R"(\x)"},
        {"..", R"(\ab)", R"(\)"},
        {R"(..\x)", R"(a\b)", R"(a\x)"},
        {"x/y", "C:/a", "C:/a/x/y"},
        {R"(\x)", R"(D:\y)", R"(D:\x)"},
        {"C:rel", R"(D:\y)", "C:rel"},
        {"//srv/x", R"(D:\y)", "//srv/x"},
    };
    for (const auto& [path, base, absolute] : cases)
        EXPECT_EQ(UfxMakeAbsolutePath(path, base), absolute) << path << " on " << base;
}

TEST(UfxPath, RefusesToCutAnOverlongPath)
{
    const std::string base = R"(C:\)" + std::string(250, 'd');
    EXPECT_EQ(UfxMakeAbsolutePath("12345", base).size(), 259U);
    EXPECT_THAT([&] { return UfxMakeAbsolutePath("123456", base); }, test::RaisesUfx(IDS_ERR_BAD_PATH, "123456"));
    EXPECT_THROW(std::ignore = UfxMakeAbsolutePath("x", base + base), CMemoryException);
}

TEST(UfxPath, ShowsAPathAsSeenFromTheCurrentFolder)
{
    EXPECT_EQ(UfxDisplayPath(test::TempPath(R"(sub\a.txt)")), R"(sub\a.txt)");
    EXPECT_EQ(UfxDisplayPath(test::TempFolder()), ".");
    EXPECT_EQ(UfxDisplayPath(""), "<none>");
    EXPECT_EQ(UfxDisplayPath(R"(q:\My Files\b.txt)"), R"("Q:My Files\b.txt")");
    EXPECT_EQ(UfxDisplayPath(R"(q:\a b\c\file.txt)", 10, UfxPathDisplay::NoQuotes), R"(Q:\...\file.txt)");

    const std::string overlong = R"(\\srv\)" + std::string(600, 'x');
    EXPECT_EQ(UfxDisplayPath(overlong), overlong);
}

TEST(UfxPath, CreatesEveryMissingFolderOrSaysWhyNot)
{
    UfxCreateFolders(test::TempPath(R"(a\b/c\)"));
    EXPECT_TRUE(UfxFolderExists(R"(a\b\c)"));
    EXPECT_FALSE(UfxFileExists(R"(a\b\c)"));
    EXPECT_NO_THROW(UfxCreateFolders(test::TempPath(R"(a\b)")));

    const std::string file = test::PutFile("file");
    EXPECT_THAT([&] { UfxCreateFolders(file); }, test::RaisesUfx(IDS_ERR_FILE_EXISTS, "file"));
    EXPECT_THAT([] { UfxCreateFolders(test::TempPath("a|b")); },
                test::RaisesUfxFile(IDS_ERR_FOLDER_CREATE, ERROR_INVALID_NAME));
}

TEST(UfxPath, RaisesWhenTheLastFolderIsRefused)
{
    // Wine enforces no access list against root, but nobody may create a folder here.
    const CString closedFolder = R"(Z:\sys)";
    if (!UfxFolderExists(closedFolder))
        GTEST_SKIP() << "needs the host's file system as drive Z:";

    EXPECT_THAT([&] { UfxCreateFolders(UfxAppendPath(closedFolder, "new")); },
                test::RaisesUfxFile(IDS_ERR_ACCESS_DENIED, ERROR_ACCESS_DENIED));
}

TEST(UfxPath, NamesATemporaryFileAfterTheApplication)
{
    const CWinApp app("Panel");
    const CString path = UfxMakeTempFile(test::TempFolder());
    EXPECT_THAT(path, testing::StartsWith(test::TempPath("~Pa")));
    EXPECT_TRUE(UfxFileExists(path));
    EXPECT_THROW(std::ignore = UfxMakeTempFile(test::TempPath("missing")), CUfxFileException);
}

TEST(UfxPath, MakesAPathSafeForCommandLines)
{
    const std::string path = test::PutFile("with blank.dll");
    EXPECT_EQ(UfxShortPathIfNeeded(R"(C:\plain.dll)"), R"(C:\plain.dll)");
    EXPECT_EQ(UfxShortPathIfNeeded("a,b"), R"("a,b")");

    const ScopedValue windowsNt4(UfxGetAppValues().osVersion, {CUfxOsVersion::kWindows4, true});
    const CString shortPath = UfxShortPathIfNeeded(path);
    EXPECT_THAT(shortPath, testing::Not(testing::HasSubstr(" ")));
    EXPECT_TRUE(UfxFileExists(shortPath));
    EXPECT_EQ(UfxShortPathIfNeeded("no such file"), "");
}

} // namespace
