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

std::string PutBuiltFile(const std::string& path, std::string_view built)
{
    return test::PutFile(path, test::FileContents(test::BuiltFile(built)));
}

/// Which inner.dll the library's import reached.
std::string InnerNameOf(HMODULE outer)
{
    const auto outerName = FindExport<const char*()>(outer, "OuterName");
    return outerName ? outerName() : "none";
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

TEST(DynamicLibrary, TakesTheImportsOfALibraryFromBesideIt)
{
    // A vendor's library in a folder of its own on the search path, and a stranger's namesake of its import in the
    // current folder.
    const std::string vendor = test::TempPath("vendor");
    const std::string outer = PutBuiltFile(vendor + "\\outer.dll", "tests/base/imports/outer.dll");
    const std::string genuine = PutBuiltFile(vendor + "\\inner.dll", "tests/base/imports/genuine/inner.dll");
    PutBuiltFile("inner.dll", "tests/base/imports/planted/inner.dll");
    const auto path = UseSearchPath(vendor);
    ASSERT_EQ(InnerNameOf(UniqueModule(::LoadLibraryA(outer.c_str())).Get()), "planted") << "the host's own search";

    DynamicLibrary library;
    ASSERT_TRUE(library.Load("outer", true));
    EXPECT_EQ(InnerNameOf(library.GetHandle()), "genuine");
    ASSERT_TRUE(library.Load(outer, false));
    EXPECT_EQ(InnerNameOf(library.GetHandle()), "genuine");
    library.Free();
    // As on a system whose loader has no flags for the search of the imports.
    for (const std::string& name : {std::string("outer"), outer})
        EXPECT_EQ(InnerNameOf(dxs::LoadModule(name, {.hasSearchFlags = false}).Get()), "genuine") << name;

    // Without its import beside it, the library does not load at all.
    ASSERT_TRUE(::DeleteFileA(genuine.c_str()));
    EXPECT_FALSE(library.Load("outer", true));
    EXPECT_FALSE(library.Load(outer, false));
}

TEST(DynamicLibrary, TakesTheCurrentFolderFromAPathEntryOnlyByItsFullPath)
{
    // A long name, so that the folder has a short name of its own.
    const std::string current = test::TempPath("current folder with a long name");
    ASSERT_TRUE(::CreateDirectoryA(current.c_str(), nullptr));
    const std::string outer = dxs::FileString().GetFullPath();
    ASSERT_TRUE(::SetCurrentDirectoryA(current.c_str()));
    const auto restore = ScopeExit([outer] { ::SetCurrentDirectoryA(outer.c_str()); });
    test::PutLanguageModule(current + "\\planted.dll");

    const std::string drive = current.substr(0, 2);
    const std::string parent = current.substr(0, current.find_last_of('\\'));
    const std::string child = current.substr(parent.size() + 1);
    std::string shortName(MAX_PATH, '\0');
    shortName.resize(::GetShortPathNameA(current.c_str(), shortName.data(), MAX_PATH));
    ASSERT_NE(shortName, current);

    // Each names the current folder: relative to it on its drive, by a device path, or by a full path.
    const std::pair<std::string, bool> cases[] = {
        {drive + ".", false},
        {drive, false},
        {drive + "tools\\..", false},
        {drive + "..\\" + child, false},
        {"\\\\?\\" + current, false},
        {"\\\\?\\" + current + "\\", false},
        {"\\\\.\\" + current, false},
        {"\\\\.\\" + current + "\\", false},
        {"//?/" + current, false},
        {current, true},
        {current + "\\", true},
        {current + "\\.", true},
        {parent + "\\" + child + "\\..\\" + child, true},
        {shortName, true},
        {shortName + "\\", true},
    };
    for (const auto& [entry, taken] : cases)
    {
        SCOPED_TRACE(entry);
        const auto path = UseSearchPath(entry);
        const bool joined = entry.ends_with(':') || entry.ends_with('\\');
        ASSERT_TRUE(UniqueModule(::LoadLibraryA((entry + (joined ? "" : "\\") + "planted.dll").c_str())));
        DynamicLibrary library;
        EXPECT_EQ(library.Load("planted.dll", false), taken);
    }

    // In the root, "C:" alone and "C:\\" are one folder.
    const std::string root = drive + "\\";
    ASSERT_TRUE(::SetCurrentDirectoryA(root.c_str()));
    const std::string inRoot = test::PutLanguageModule(root + "planted.dll");
    const auto remove = ScopeExit([inRoot] { ::DeleteFileA(inRoot.c_str()); });
    for (const auto& [entry, taken] : {std::pair(drive, false), std::pair(root, true)})
    {
        SCOPED_TRACE(entry);
        const auto path = UseSearchPath(entry);
        DynamicLibrary library;
        EXPECT_EQ(library.Load("planted.dll", false), taken);
    }
}

TEST(DynamicLibrary, TakesNoDevicePathFromThePath)
{
    const std::string other = test::TempPath("other");
    test::PutLanguageModule(other + "\\planted.dll");

    for (const std::string& entry : {"\\\\?\\" + other, "\\\\.\\" + other + "\\", "//?/" + other})
    {
        SCOPED_TRACE(entry);
        const auto path = UseSearchPath(entry);
        ASSERT_TRUE(
            UniqueModule(::LoadLibraryA((entry + (entry.ends_with('\\') ? "" : "\\") + "planted.dll").c_str())));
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
