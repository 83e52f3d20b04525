#include "install/InstallFile.h"

#include "base/StringBase.h"
#include "install/InstallManager.h"
#include "install/RestartOperations.h"
#include "install/TempFolder.h"
#include "install/UsageList.h"
#include "resources/ErrorIds.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"
#include "support/UfxErrors.h"

namespace
{

using test::FileContents;
using test::PutFile;

constexpr CUfxOsVersion kWindows98(0x040A, false);

std::string Library(WORD minor, WORD machine = IMAGE_FILE_MACHINE_AMD64)
{
    return test::LibraryImage(test::VersionResource({6, minor, 0, 500}, {{"DaxoLangVersion", "6.01"}}), machine);
}

auto Raises(InstallError error, const std::string& first = {}, const std::string& second = {})
{
    return test::RaisesUfx(ToUnderlying(error), first, second);
}

class InstallFile : public testing::Test
{
protected:
    InstallFile() { file.DestinationExists(); }

    const std::string source = PutFile("new\\A.DLL", Library(2));
    const std::string installed = PutFile("system\\A.DLL", Library(1));
    CInstallFile file{"A.DLL", test::TempPath("new"), test::TempPath("system")};
};

TEST_F(InstallFile, RefusesASourceThatCannotReplaceTheInstalledFile)
{
    const auto compare = [&] { return file.CompareVersions(InstallOptions::ProductVersion); };
    EXPECT_FALSE(compare());

    for (const auto& [contents, error] : {std::pair{std::string(), InstallError::Corrupt},
                                          {test::LibraryImage(), InstallError::Corrupt},
                                          {Library(2, IMAGE_FILE_MACHINE_I386), InstallError::WrongProcessor}})
    {
        PutFile(source, contents);
        EXPECT_THAT(compare, Raises(error, source));
        EXPECT_NE(file.ReadSourceVersion(), InstallError::None);
    }

    PutFile(source, Library(1));
    EXPECT_TRUE(compare());
    EXPECT_EQ(file.ReadSourceVersion(), InstallError::None);
    PutFile(source, Library(1) + "longer");
    EXPECT_FALSE(compare());

    PutFile(source, Library(0));
    EXPECT_EQ(test::Raised<CInstallException>(compare).value().GetText(), "Existing file\n   " + installed +
                                                                              " (6.01)\nhas newer version than\n   " +
                                                                              source + " (6.00).\nKeep current file?");

    ::DeleteFileA(source.c_str());
    EXPECT_THAT(compare, Raises(InstallError::NotFound, source));
}

TEST_F(InstallFile, KeepsAReadOnlyFileReadOnly)
{
    ::SetFileAttributesA(installed.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_THAT([&] { file.CheckAccess(); }, Raises(InstallError::ReadOnly, installed));
    file.ClearReadOnly();
    file.Install();
    file.Commit();

    EXPECT_EQ(FileContents(installed), Library(2));
    EXPECT_TRUE(::GetFileAttributesA(installed.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(test::Exists("system\\A.tmp"));
}

TEST_F(InstallFile, GetsTheOldFileBackAfterFailedCopies)
{
    const auto lock = test::LockFile(source);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT([&] { file.Install(); }, Raises(InstallError::Copy, source, installed));
    file.Commit();
    EXPECT_EQ(FileContents(installed), Library(1));

    EXPECT_THAT([&] { static_cast<void>(ReplaceFileAtReboot(installed, source)); },
                test::RaisesUfx(IDS_ERR_FILE_CREATE));
    EXPECT_EQ(FileContents(installed), Library(1));
}

TEST_F(InstallFile, RollsBackPastAnUndoingThatFails)
{
    file.SetUser(test::kOwnUser);
    file.Install();
    file.AddUsage();
    test::UsageLists().MakeReadOnly();
    file.Rollback();
    EXPECT_EQ(FileContents(installed), Library(1));
}

TEST_F(InstallFile, RollsBackToTheUsageListThatItFound)
{
    file.SetUser(test::kOwnUser);
    for (const std::string& list : {test::kOtherUser, test::kOwnUser, test::kOtherUser + ", " + test::kOwnUser})
    {
        for (const auto step : {&CInstallFile::AddUsage, &CInstallFile::RemoveUsage})
        {
            test::UsageLists().Set("A.DLL", list);
            file.ResetFlags();
            test::Raised<CInstallException>([&] { (file.*step)(); });
            file.Rollback();
            EXPECT_EQ(test::UsageLists().Text("A.DLL"), list);
        }
    }
}

TEST_F(InstallFile, ExpandsOnlyWholeFiles)
{
    const std::string target = test::TempPath("expanded");
    const std::string packed = test::Packed(Library(3));
    // Also from a folder whose path is longer than the expansion library's own limit.
    const std::string deep = std::string(200, 'd') + "\\";
    for (const std::string& folder : {std::string(), deep})
    {
        for (const std::string& contents : {packed, Library(3)})
        {
            CInstallFile::ExpandCopy(PutFile(folder + "A.DL_", contents), target);
            EXPECT_EQ(FileContents(target), Library(3)) << folder;
        }
    }

    const std::string cut = PutFile("A.DL_", packed.substr(0, packed.size() / 2));
    EXPECT_THAT([&] { CInstallFile::ExpandCopy(cut, target); }, Raises(InstallError::Copy, cut, target));
    EXPECT_THAT([&] { CInstallFile::ExpandCopy("C:\\none.dll", target); },
                Raises(InstallError::NotFound, "C:\\none.dll"));
    EXPECT_THAT([&] { CInstallFile::ExpandCopy(source, "C:\\no\\a"); }, Raises(InstallError::Create, "C:\\no\\a"));
}

TEST_F(InstallFile, SchedulesItselfThroughWinInitOnOlderSystems)
{
    const std::string winInit = PutFile(test::WindowsPath("WININIT.INI"), "[RENAME]\r\na=b");
    EXPECT_TRUE(ReplaceFileAtReboot(installed, source, kWindows98).IsEmpty());
    DeleteFileAtReboot("C:\\x", kWindows98);
    DeleteFileAtReboot(source);
    // Another program's move of the file, which would take it away too.
    WinInitAddLine("C:\\other\\A.DLL = " + installed + "\r\n");

    const std::string waiting = test::TempPath("system\\A.DL_");
    EXPECT_EQ(FileContents(waiting), Library(2));
    const std::string queued = "NUL = " + installed + "\r\n" + installed + " = " + waiting + "\r\nNUL = C:\\x\r\n" +
                               "C:\\other\\A.DLL = " + installed + "\r\n";
    EXPECT_EQ(FileContents(winInit), "[RENAME]\r\na=b\r\n[rename]\r\n" + queued);

    // Installed again before the restart, the file must stay as it is then, until that is undone; then each line is
    // back in its place.
    const QueuedOperations takenOut = KeepFileAtReboot(installed, kWindows98);
    EXPECT_TRUE(takenOut.deletesFile);
    EXPECT_EQ(FileContents(winInit), "[RENAME]\r\na=b\r\n[rename]\r\nNUL = C:\\x\r\n");
    RestoreAtReboot(installed, takenOut, kWindows98);
    EXPECT_EQ(FileContents(winInit), "[RENAME]\r\na=b\r\n[rename]\r\n" + queued);
}

/// The queue of the NT family, which other programs share.
class RestartQueue : public InstallFile
{
protected:
    RestartQueue() { test::UseRealRegistry(); }

    static std::string Pair(const std::string& file, const std::string& newName = {})
    {
        return file + '\0' + newName + '\0';
    }

    void Seed(const std::string& pairs) const
    {
        sessionManager.Set(kQueue, REG_MULTI_SZ, TextBytes({pairs.c_str(), pairs.size() + 1}));
    }

    /// Its pairs, without the zero that ends the list.
    std::string Queue() const
    {
        const std::string queue(AsText(sessionManager.Value(kQueue).data));
        return queue.substr(0, queue.size() - 1);
    }

    static constexpr char kQueue[] = "PendingFileRenameOperations";
    const test::Key sessionManager{HKEY_LOCAL_MACHINE, R"(SYSTEM\CurrentControlSet\Control\Session Manager)"};
    const std::string queued = "\\??\\" + installed;
    // Another program's replacement, and the deletion of a copy that an earlier replacement has left.
    const std::string foreign =
        Pair("!\\??\\C:\\other\\x.dll", "\\??\\C:\\other\\y.dll") + Pair("\\??\\" + test::TempPath("system\\A.DL_"));
    // A removal's deletion of the file, another program's replacement of it, and a move of it elsewhere.
    const std::string own =
        Pair(queued) + Pair("\\??\\C:\\other\\A.DLL", "!" + queued) + Pair(queued, "\\??\\C:\\other\\B.DLL");
};

TEST_F(RestartQueue, GetsBackExactlyWhatAnUndoneInstallationTookOut)
{
    // Each in its place: at the front, between others, and at the end.
    const std::string seeded = own + foreign + Pair(queued);
    Seed(seeded);
    file.Install();
    EXPECT_EQ(Queue(), foreign);
    file.Rollback();
    EXPECT_EQ(Queue(), seeded);
    EXPECT_EQ(FileContents(installed), Library(1));

    EXPECT_TRUE(ReplaceFileAtReboot(installed, source).deletesFile);
    EXPECT_EQ(Queue(), foreign + Pair("\\??\\" + test::TempPath("system\\A.DL_")));
    EXPECT_EQ(FileContents(installed), Library(2));
}

TEST_F(RestartQueue, KeepsTheOldFilesEntriesWhenItsReplacementFails)
{
    Seed(own + foreign);
    {
        // The installer may still change the queue, but the system's own scheduling is refused.
        const auto restricted = sessionManager.Restrict(KEY_READ | KEY_SET_VALUE);
        EXPECT_THAT([&] { static_cast<void>(ReplaceFileAtReboot(installed, source)); },
                    test::RaisesUfx(IDS_ERR_FILE_WRITE));
    }
    EXPECT_EQ(Queue(), own + foreign);
    EXPECT_EQ(FileContents(installed), Library(1));
}

TEST_F(RestartQueue, ThatCannotBeReadFailsTheInstallation)
{
    Seed(own + foreign);
    {
        const auto restricted = sessionManager.Restrict(0);
        EXPECT_THAT([&] { file.Install(); }, Raises(InstallError::Copy, source, installed));
        EXPECT_THAT([&] { static_cast<void>(file.KeepAtRestart()); }, Raises(InstallError::Copy, source, installed));
    }
    file.Rollback();
    EXPECT_EQ(Queue(), own + foreign);
    EXPECT_EQ(FileContents(installed), Library(1));
}

TEST(UsageList, TakesOutNothingButItsOwnUser)
{
    using enum UsageList::Removal;
    const struct
    {
        const char* before;
        UsageList::Removal result;
        std::optional<std::string> after;
    } cases[] = {
        {"{B}", LastUser, std::nullopt},
        {"{A}", NotListed, "{A}"},
        {"{A}, {B}, {C}", OthersRemain, "{A}, {C}"},
        {"{A}, {B}", OthersRemain, "{A}"},
        {"{A},{B}", OthersRemain, "{A}"},
        {"{B},{A}", OthersRemain, "{A}"},
        {"x{B}", OthersRemain, "x"},
    };

    const UsageList list("A.DLL");
    for (const auto& [before, result, after] : cases)
    {
        test::UsageLists().Set("A.DLL", before);
        EXPECT_EQ(list.Remove("{B}"), result) << before;
        EXPECT_EQ(test::UsageLists().Text("A.DLL"), after) << before;
    }

    test::UsageLists().Set("A.DLL", 7);
    EXPECT_THAT([&] { list.Add("{B}"); }, Raises(InstallError::RegistryRead));
    EXPECT_FALSE(list.HasOtherUsers("{B}"));
}

TEST(InstallManager, NeverTakesATemporaryFolderThatExists)
{
    // Somebody else's folders, one of them with the name after the last.
    const auto takeNames = [](std::time_t first, std::time_t count) {
        std::vector<std::string> files;
        for (std::time_t time = first; time < first + count; ++time)
            files.push_back(PutFile(MakeTempName("drv", ".tmp", time) + "\\ZKEXT64.dll"));
        return files;
    };
    const std::time_t now = std::time(nullptr);
    for (const auto& [first, count, expected] : {std::tuple{now, 60, now + 60}, {0x1FFFF, 1, 0x20000}})
    {
        const std::vector<std::string> taken = takeNames(first, count);
        const CString folder = CreateInstallTempFolder(first);
        EXPECT_EQ(folder, test::TempPath(MakeTempName("drv", ".tmp", expected)));
        EXPECT_TRUE(std::ranges::all_of(taken, test::Exists));
    }
}

TEST(InstallManager, EndsEveryRunWithoutItsTemporaryFolderAndWithoutRaising)
{
    // The installed library is newer, and the question about it is answered Abort.
    PutFile("ZIDUD64.DLL", Library(1));
    PutFile(test::SystemPath("ZIDUD64.DLL"), Library(2));
    std::vector<CString> told;
    UniqueKernelHandle lock;
    std::optional<CInstallManager> manager;
    manager.emplace(InstallUser([&](const CString& text, UINT) -> int {
        told.push_back(text);
        if (told.size() > 2)
            throw CUfxException(IDS_ERR_INTERNAL);
        // The copy cannot be deleted, and at the end the message about that fails too.
        if (!lock)
            lock = test::LockFile(manager->GetComponent(ComponentId::ApiLibrary).temporaryPath);
        return IDABORT;
    }));
    const auto run = [&] {
        return manager->RunToEnd([&] {
            manager->Install(test::TempFolder(), [](ComponentId id) { return id == ComponentId::ApiLibrary; });
        });
    };
    const UINT error = run();
    EXPECT_NE(error, 0u);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[1], dxs::StringOld::FromId(IDS_INSTALL_ABORTED, error));
    EXPECT_TRUE(told[2].starts_with("Can't delete file "));
    lock = {};
    EXPECT_EQ(FileContents(test::SystemPath("ZIDUD64.DLL")), Library(2));

    // The next run, which succeeds, leaves no folder behind.
    told.clear();
    PutFile(test::SystemPath("ZIDUD64.DLL"), Library(0));
    EXPECT_EQ(run(), 0u);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(test::Exists(manager->GetComponent(ComponentId::ApiLibrary).temporaryPath));
    EXPECT_EQ(FileContents(test::SystemPath("ZIDUD64.DLL")), Library(1));
}

TEST(InstallManager, ListsWhatThisWindowsCanUse)
{
    const auto names = [](CUfxOsVersion os, bool german) {
        CInstallManager manager({}, os);
        manager.SetGerman(german);
        manager.List();
        std::string list;
        for (const InstallComponent& component : manager.GetComponents())
            list += component.applicable ? component.name + " " : "";
        return list;
    };
    EXPECT_EQ(names(kWindows98, true), "");
    EXPECT_EQ(names({0x0400, true}, true), "DARADIV64.SYS ZIDUD64.DLL ZIDUD64.LDE ZKEXT64.dll ");
    EXPECT_EQ(names({0x0500, true}, false), "DARADIV64.SYS RUDIZID2_64.SYS ZIDUD64.DLL ZKEXT64.dll ");
}

TEST(InstallManager, DeletesALanguageModuleThatNoLongerFits)
{
    const struct
    {
        WORD minor;
        const char* builtAs;
        int answer; ///< 0: nobody may be asked.
        bool stays;
    } cases[] = {{1, "ZIDUD64.lDE", 0, true},
                 {0, "ZIDUD64.lDE", IDNO, true},
                 {0, "ZIDUD64.lDE", IDYES, false},
                 {1, "other.lDE", 0, false}};

    PutFile("ZIDUD64.DLL", Library(1));
    for (const auto& [minor, builtAs, answer, stays] : cases)
    {
        const std::string module =
            PutFile(test::SystemPath("ZIDUD64.LDE"),
                    test::LibraryImage(test::VersionResource({6, minor, 0, 500}, {{"OriginalFilename", builtAs}})));
        int given = 0;
        CInstallManager manager(InstallUser([&](const CString&, UINT) { return given = answer ? answer : IDABORT; }));
        manager.Install(test::TempFolder(), [](ComponentId id) { return id == ComponentId::ApiLibrary; });
        manager.DeleteTempFolder();
        EXPECT_EQ(given, answer);
        EXPECT_EQ(test::Exists(module), stays);
    }
}

} // namespace
