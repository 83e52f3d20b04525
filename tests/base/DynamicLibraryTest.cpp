#include "base/DynamicLibrary.h"

#include "base/FileString.h"

#include "framework/ScopeExit.h"
#include "framework/SystemPaths.h"
#include "language/LanguageModule.h"

#include <gtest/gtest.h>

using dxs::DynamicLibrary;

namespace
{

auto UseSearchPath(const std::string& path)
{
    const CString original = EnvironmentVariable("PATH");
    ::SetEnvironmentVariableA("PATH", path.c_str());
    return ScopeExit([original] { ::SetEnvironmentVariableA("PATH", original.c_str()); });
}

} // namespace

TEST(DynamicLibrary, FindsFunctionsByNameAndOrdinal)
{
    constexpr std::uint16_t kInitCommonControls = 17;

    DynamicLibrary library;
    EXPECT_EQ(library.GetProc("InitCommonControls"), nullptr);

    ASSERT_TRUE(library.Load("comctl32.so", /*replaceExtension=*/true));
    EXPECT_NE(library.GetProc("InitCommonControls"), nullptr);
    EXPECT_EQ(library.GetProcByOrdinal(kInitCommonControls), library.GetProc("InitCommonControls"));
    EXPECT_EQ(library.GetProc("Missing"), nullptr);
    EXPECT_EQ(library.GetProcByOrdinal(60000), nullptr);

    ASSERT_TRUE(library.Load("IPHLPAPI", /*replaceExtension=*/false));
    EXPECT_NE(library.GetProc("IcmpSendEcho"), nullptr);
}

TEST(DynamicLibrary, FreesWhatItHolds)
{
    const std::string first = test::PutLanguageModule("first.so");
    const std::string second = test::PutLanguageModule("second.dll");
    {
        DynamicLibrary library;
        ASSERT_TRUE(library.Load(first, false));
        ASSERT_TRUE(library.Load(second, false));
        EXPECT_EQ(::GetModuleHandleA(first.c_str()), nullptr);

        library.Free();
        library.Free();
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(::GetModuleHandleA(second.c_str()), nullptr);
        ASSERT_TRUE(library.Load(first, false));
    }
    EXPECT_EQ(::GetModuleHandleA(first.c_str()), nullptr);
}

TEST(DynamicLibrary, NeverTakesABareNameFromTheCurrentFolder)
{
    test::PutLanguageModule("planted.dll");
    const auto path = UseSearchPath(";.;");

    DynamicLibrary library;
    EXPECT_FALSE(library.Load("planted.dll", false));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});

    EXPECT_TRUE(UniqueModule(::LoadLibraryA("planted.dll"))) << "the host's own search has changed";
    EXPECT_TRUE(library.Load(".\\planted.dll", false));
}

TEST(DynamicLibrary, NeverTakesTheCurrentFolderFromAPathEntry)
{
    test::PutLanguageModule("planted.dll");
    const std::string current = dxs::FileString().GetFullPath();
    const std::string drive = current.substr(0, 2);
    const std::string parent = current.substr(0, current.find_last_of('\\'));
    const std::string child = current.substr(parent.size() + 1);

    // Each names the current folder: on its drive, by its full path, or from above.
    for (const std::string& entry : {drive + ".", drive, drive + "tools\\..", drive + "..\\" + child, current,
                                     current + "\\", current + "\\.", parent + "\\" + child + "\\..\\" + child})
    {
        SCOPED_TRACE(entry);
        const auto path = UseSearchPath(entry);
        DynamicLibrary library;
        EXPECT_FALSE(library.Load("planted.dll", false));
    }
}

TEST(DynamicLibrary, SearchesTheSystemFolderBeforeThePath)
{
    test::PutLanguageModule("wanted.dll");
    const std::string onPath = test::PutLanguageModule("with blank\\wanted.dll");
    const auto path = UseSearchPath("C:\\nowhere;\"" + test::TempPath("with blank") + "\"");

    DynamicLibrary library;
    ASSERT_TRUE(library.Load("wanted", true));
    EXPECT_EQ(ModuleFileName(library.GetHandle()), onPath);
    library.Free();

    const std::string inSystem = test::PutLanguageModule(SystemFolder() + "\\wanted.dll");
    ASSERT_TRUE(library.Load("wanted", true));
    EXPECT_STRCASEEQ(ModuleFileName(library.GetHandle()).c_str(), inSystem.c_str());
    library.Free();
    ::DeleteFileA(inSystem.c_str());
}
