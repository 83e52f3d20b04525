#include "install/InstallFile.h"

#include "base/StringBase.h"
#include "framework/CodePage.h"
#include "framework/Registry.h"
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
    EXPECT_TRUE(ReplaceFileAtReboot(installed, source, kWindows98).takenOut.IsEmpty());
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

/// The lines of a section of an INI file as the system's reader gives them, each ended by a zero.
std::string ProfileSection(const std::string& file, const char* section)
{
    constexpr DWORD kRoom = 4096;
    std::string lines(kRoom, '\0');
    lines.resize(::GetPrivateProfileSectionA(section, lines.data(), kRoom, file.c_str()));
    return lines;
}

TEST_F(InstallFile, TakesOutOfWinInitOnlyTheLinesOfItsSectionAndPutsThemBackInTheirPlaces)
{
    const std::string winInit = test::WindowsPath("WININIT.INI");
    const std::string deletion = "NUL = " + installed;
    const struct
    {
        std::string before;
        std::string kept;
    } cases[] = {
        // A last line without its line end.
        {"[rename]\r\n" + deletion, "[rename]\r\n"},
        {"[rename]\r\n" + deletion + "\r\nNUL = C:\\o", "[rename]\r\nNUL = C:\\o"},
        // Only its place tells which of two equal lines stood where.
        {"[rename]\r\nNUL = C:\\o\r\n" + deletion + "\r\nNUL = C:\\o\r\n" + installed + " = C:\\x\r\n",
         "[rename]\r\nNUL = C:\\o\r\nNUL = C:\\o\r\n"},
        // The lines of a later section stay, though they name the file.
        {"[rename]\n" + deletion + "\n[later]\n" + deletion + "\nk=" + installed,
         "[rename]\n[later]\n" + deletion + "\nk=" + installed},
        // A header stands first in its line; the text of a line before the section is not one.
        {"[later]\r\nnote=see [rename]\r\nk=" + installed + "\r\n[rename]\r\n" + deletion,
         "[later]\r\nnote=see [rename]\r\nk=" + installed + "\r\n[rename]\r\n"},
    };
    for (const auto& [before, kept] : cases)
    {
        PutFile(winInit, before);
        const std::string later = ProfileSection(winInit, "later");
        const QueuedOperations takenOut = KeepFileAtReboot(installed, kWindows98);
        EXPECT_TRUE(takenOut.deletesFile);
        EXPECT_EQ(FileContents(winInit), kept);
        EXPECT_EQ(ProfileSection(winInit, "later"), later);
        RestoreAtReboot(installed, takenOut, kWindows98);
        EXPECT_EQ(FileContents(winInit), before);
    }

    // A line that ended the file gets its line end when another program's line follows it by then.
    PutFile(winInit, "[rename]\r\n" + deletion);
    const QueuedOperations takenOut = KeepFileAtReboot(installed, kWindows98);
    WinInitAddLine("NUL = C:\\y\r\n");
    RestoreAtReboot(installed, takenOut, kWindows98);
    EXPECT_EQ(FileContents(winInit), "[rename]\r\n" + deletion + "\r\nNUL = C:\\y\r\n");
}

TEST_F(InstallFile, AddsALineToWinInitAtTheEndOfItsSection)
{
    const std::string winInit = test::WindowsPath("WININIT.INI");
    const std::string line = "NUL = C:\\b\r\n";
    const struct
    {
        std::string before;
        std::string after;
    } cases[] = {
        {"[rename]\r\nNUL = C:\\a\r\n[later]\r\nk=v\r\n", "[rename]\r\nNUL = C:\\a\r\n" + line + "[later]\r\nk=v\r\n"},
        // Blank lines still part the sections.
        {"[rename]\r\nNUL = C:\\a\r\n\r\n[later]\r\nk=v", "[rename]\r\nNUL = C:\\a\r\n" + line + "\r\n[later]\r\nk=v"},
        {"[rename]\n[later]\nk=v\n", "[rename]\n" + line + "[later]\nk=v\n"},
        {"[later]\r\nk=v\r\n[rename]", "[later]\r\nk=v\r\n[rename]\r\n" + line},
        {"[rename]\r\nNUL = C:\\a", "[rename]\r\nNUL = C:\\a\r\n" + line},
        {"[later]\r\nk=v", "[later]\r\nk=v\r\n[rename]\r\n" + line},
        {"", "[rename]\r\n" + line},
    };
    // The system's reader tells what the line adds to the section.
    const std::string added = ProfileSection(PutFile("alone.ini", "[rename]\r\n" + line), "rename");
    for (const auto& [before, after] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(before));
        PutFile(winInit, before);
        const std::string rename = ProfileSection(winInit, "rename");
        const std::string later = ProfileSection(winInit, "later");
        WinInitAddLine(line);
        EXPECT_EQ(FileContents(winInit), after);
        EXPECT_EQ(ProfileSection(winInit, "rename"), rename + added);
        EXPECT_EQ(ProfileSection(winInit, "later"), later);
    }
}

/// The queue of the NT family, which other programs share. It is seeded and read back with the system's wide calls,
/// which hold it as it is.
class RestartQueue : public InstallFile
{
protected:
    RestartQueue() { test::UseRealRegistry(); }

    static std::wstring Wide(const std::string& path) { return Widen(path, CP_ACP); }

    static std::wstring Pair(const std::wstring& file, const std::wstring& newName = {})
    {
        return file + L'\0' + newName + L'\0';
    }

    /// Sets the value to exactly these characters; a list that ends as usual has one zero more after its pairs.
    void Seed(const std::wstring& value) const
    {
        // The system adds a zero that the count leaves out when it finds one there.
        const std::wstring buffer = value + L'x';
        const UniqueKey key = Open();
        ASSERT_EQ(::RegSetValueExW(key.Get(), kQueue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(buffer.data()),
                                   static_cast<DWORD>(value.size() * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        ASSERT_EQ(Queue(), value);
    }

    /// Exactly the characters of the value.
    std::wstring Queue() const
    {
        const UniqueKey key = Open();
        DWORD size = 0;
        if (::RegQueryValueExW(key.Get(), kQueue, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return L"(none)";
        std::wstring value(size / sizeof(wchar_t), L'\0');
        EXPECT_EQ(::RegQueryValueExW(key.Get(), kQueue, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size),
                  ERROR_SUCCESS);
        return value;
    }

    static UniqueKey Open()
    {
        return registry::OpenKey(HKEY_LOCAL_MACHINE, kSessionManagerPath, KEY_READ | KEY_SET_VALUE).handle;
    }

    static constexpr wchar_t kQueue[] = L"PendingFileRenameOperations";
    static constexpr char kSessionManagerPath[] = R"(SYSTEM\CurrentControlSet\Control\Session Manager)";
    const test::Key sessionManager{HKEY_LOCAL_MACHINE, kSessionManagerPath};
    const std::wstring queued = L"\\??\\" + Wide(installed);
    const std::wstring waiting = L"\\??\\" + Wide(test::TempPath("system\\A.DL_"));
    // Another program's replacement; the deletion of a file whose name has Cyrillic, Greek and Chinese letters, none
    // of them in the ANSI code page, and of one whose name holds half a surrogate pair; and the deletion of a copy that
    // an earlier replacement has left.
    const std::wstring foreign = Pair(L"!\\??\\C:\\other\\x.dll", L"\\??\\C:\\other\\y.dll") +
                                 Pair(L"\\??\\C:\\Users\\\u0416\u0435\u043d\u044f\\Temp\\\u03a9\u65e5.tmp") +
                                 Pair(std::wstring(L"\\??\\C:\\Temp\\") + wchar_t{0xD800} + L".tmp") + Pair(waiting);
    // A removal's deletion of the file, another program's replacement of it, and a move of it elsewhere.
    const std::wstring own =
        Pair(queued) + Pair(L"\\??\\C:\\other\\A.DLL", L"!" + queued) + Pair(queued, L"\\??\\C:\\other\\B.DLL");
};

TEST_F(RestartQueue, GetsBackExactlyWhatAnUndoneInstallationTookOut)
{
    const std::wstring other = Pair(L"\\??\\C:\\other\\o.dll");
    const struct
    {
        std::wstring seeded;
        std::wstring kept;
    } cases[] = {
        // Each in its place: at the front, between others, and at the end.
        {own + foreign + Pair(queued), foreign},
        // Each between two equal entries of others, where only its place tells which is the deletion.
        {other + Pair(queued) + other + Pair(queued, L"\\??\\C:\\other\\x.dll"), other + other},
    };
    for (const auto& [seeded, kept] : cases)
    {
        Seed(seeded + L'\0');
        CInstallFile installation{"A.DLL", test::TempPath("new"), test::TempPath("system")};
        installation.DestinationExists();
        installation.Install();
        EXPECT_EQ(Queue(), kept + L'\0');
        installation.Rollback();
        EXPECT_EQ(Queue(), seeded + L'\0');
        EXPECT_EQ(FileContents(installed), Library(1));
    }

    Seed(own + foreign + L'\0');
    EXPECT_TRUE(ReplaceFileAtReboot(installed, source).takenOut.deletesFile);
    EXPECT_EQ(Queue(), foreign + Pair(waiting) + L'\0');
    EXPECT_EQ(FileContents(installed), Library(2));
}

TEST_F(RestartQueue, EndsAListThatHeldOnlyItsOwnEntriesWhenItGetsThemBack)
{
    Seed(own + L'\0');
    file.Install();
    EXPECT_EQ(Queue(), L"(none)");
    file.Rollback();
    EXPECT_EQ(Queue(), own + L'\0');

    // The system appends to the list as it finds it.
    const std::wstring later = L"\\??\\C:\\other\\z.dll";
    ASSERT_TRUE(::MoveFileExW(later.substr(4).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    EXPECT_EQ(Queue(), own + Pair(later) + L'\0');
}

TEST_F(RestartQueue, GetsBackWhatARepeatedAttemptTookOutInItsPlaceToo)
{
    const std::wstring other = Pair(L"\\??\\C:\\other\\o.dll");
    Seed(other + Pair(queued) + other + L'\0');
    file.Install();
    // Another program asks for the deletion again before the installation is done.
    DeleteFileAtReboot(installed);
    EXPECT_TRUE(file.KeepAtRestart());
    EXPECT_EQ(Queue(), other + other + L'\0');
    file.Rollback();
    EXPECT_EQ(Queue(), other + Pair(queued) + other + Pair(queued) + L'\0');
}

TEST_F(RestartQueue, KeepsWhatAnotherProgramHasLeftUnfinishedAtItsEnd)
{
    const std::wstring unpaired = L"\\??\\C:\\other\\z.dll";
    const struct
    {
        std::wstring seeded;
        std::wstring written;
    } ends[] = {
        // A file without its new name, without and with its zero; a zero too many.
        {unpaired, unpaired + L'\0'},
        {unpaired + L'\0', unpaired + L'\0'},
        {std::wstring(2, L'\0'), std::wstring(2, L'\0')},
    };
    for (const auto& [seeded, written] : ends)
    {
        Seed(own + foreign + seeded);
        CInstallFile installation{"A.DLL", test::TempPath("new"), test::TempPath("system")};
        installation.DestinationExists();
        installation.Install();
        EXPECT_EQ(Queue(), foreign + written);
        installation.Rollback();
        EXPECT_EQ(Queue(), own + foreign + written);
    }
}

TEST_F(RestartQueue, GetsTheOldFileBackWhenAReplacementAtTheRestartIsUndone)
{
    const std::string winInitBefore = "[rename]\r\nNUL = " + installed + "\r\nNUL = C:\\x\r\n";
    const std::string winInit = PutFile(test::WindowsPath("WININIT.INI"), winInitBefore);
    Seed(own + foreign + L'\0');
    for (const CUfxOsVersion os : {CUfxOsVersion(), kWindows98})
    {
        SCOPED_TRACE(os.isNT);
        CInstallFile replaced("A.DLL", test::TempPath("new"), test::TempPath("system"), os);
        replaced.DestinationExists();
        replaced.ReplaceAtReboot();
        replaced.Rollback();
        EXPECT_TRUE(FileContents(installed) == Library(1));
        EXPECT_FALSE(test::Exists(test::TempPath("system\\A.DL_")));
        EXPECT_EQ(Queue(), own + foreign + L'\0');
        EXPECT_EQ(FileContents(winInit), winInitBefore);
    }
}

TEST_F(RestartQueue, LeavesWhatOthersHaveQueuedForTheOldCopySinceWhenAReplacementIsUndone)
{
    Seed(foreign + L'\0');
    file.ReplaceAtReboot();
    const std::wstring before = foreign + Pair(waiting);
    ASSERT_TRUE(Queue().starts_with(before));
    // Another program moves a file of its own to the old copy's name, queues something else, and then the deletion of
    // what it has moved there, which only its place tells from ours.
    const std::string copy = test::TempPath("system\\A.DL_");
    const std::string other = PutFile("other\\A.DLL");
    ASSERT_TRUE(::MoveFileExA(other.c_str(), copy.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING));
    DeleteFileAtReboot(other);
    DeleteFileAtReboot(copy);
    const std::wstring later = Queue().substr(before.size());

    file.Rollback();
    EXPECT_EQ(FileContents(installed), Library(1));
    EXPECT_EQ(Queue(), foreign + later);
}

TEST_F(RestartQueue, TakesOutOfAnOddlyEndingListNoEntryThatItsReplacementDidNotAdd)
{
    const std::wstring unfinished = L"\\??\\C:\\other\\z.dll";
    // The system writes its entry over the value's last character, where it expects the zero that ends the list. Past
    // a zero too many the restart never reads it, and after another program's unfinished entry it becomes part of
    // that; then the undoing takes out nothing, though the list holds the deletion of a copy of that name.
    const struct
    {
        std::optional<std::wstring> seeded; ///< None: no value.
        bool added;
    } cases[] = {
        // As every list ends, and with a zero too many.
        {foreign + L'\0', true},
        {foreign + std::wstring(2, L'\0'), false},
        // Another program's file without its new name, without and with its zero.
        {foreign + unfinished, false},
        {foreign + unfinished + L'\0', false},
        // An empty value, where the system's entry loses its first character instead, and no value.
        {std::wstring(), true},
        {std::nullopt, true},
    };
    for (const auto& [seeded, added] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(seeded));
        if (seeded)
            Seed(*seeded);
        else
            ::RegDeleteValueW(Open().Get(), kQueue);
        CInstallFile replaced("A.DLL", test::TempPath("new"), test::TempPath("system"));
        replaced.DestinationExists();
        replaced.ReplaceAtReboot();
        const std::wstring scheduled = Queue();

        replaced.Rollback();
        EXPECT_EQ(FileContents(installed), Library(1));
        const bool emptied = !seeded || seeded->empty();
        EXPECT_EQ(Queue(), added ? (emptied ? L"(none)" : *seeded) : scheduled);
        EXPECT_TRUE(emptied || Queue().starts_with(foreign));
    }
}

TEST_F(RestartQueue, KeepsTheOldFilesEntriesWhenItsReplacementFails)
{
    Seed(own + foreign + L'\0');
    {
        // The installer may still change the queue, but the system's own scheduling is refused.
        const auto restricted = sessionManager.Restrict(KEY_READ | KEY_SET_VALUE);
        EXPECT_THAT([&] { static_cast<void>(ReplaceFileAtReboot(installed, source)); },
                    test::RaisesUfx(IDS_ERR_FILE_WRITE));
    }
    EXPECT_EQ(Queue(), own + foreign + L'\0');
    EXPECT_EQ(FileContents(installed), Library(1));
}

TEST_F(RestartQueue, TellsWhetherTheRestartTakesTheFileAway)
{
    const std::string other = "C:\\other\\A.DLL";
    const std::wstring otherQueued = L"\\??\\" + Wide(other);
    // The same in the queue of the NT family and in WININIT.INI, whose other sections the restart does not carry out.
    const struct
    {
        std::wstring queue;
        std::string winInit;
        bool deleted;
    } cases[] = {
        {Pair(queued), "NUL = " + installed, true},
        {Pair(queued, otherQueued), other + " = " + installed, true},
        {Pair(queued) + Pair(otherQueued, L"!" + queued), "NUL = " + installed + "\r\n" + installed + " = " + other,
         false},
        {Pair(otherQueued, L"!" + queued) + Pair(queued), installed + " = " + other + "\r\nNUL = " + installed, true},
        {foreign, "NUL = " + other + "\r\n[later]\r\nNUL = " + installed, false},
    };
    for (const auto& [queue, winInit, deleted] : cases)
    {
        SCOPED_TRACE(winInit);
        Seed(queue + L'\0');
        PutFile(test::WindowsPath("WININIT.INI"), "[rename]\r\n" + winInit + "\r\n");
        EXPECT_EQ(IsDeletedAtReboot(installed), deleted);
        EXPECT_EQ(IsDeletedAtReboot(installed, kWindows98), deleted);
    }
}

TEST_F(RestartQueue, ThatCannotBeReadFailsTheInstallation)
{
    Seed(own + foreign + L'\0');
    {
        const auto restricted = sessionManager.Restrict(0);
        EXPECT_THAT([&] { file.Install(); }, Raises(InstallError::Copy, source, installed));
        EXPECT_THAT([&] { static_cast<void>(file.KeepAtRestart()); }, Raises(InstallError::Copy, source, installed));
    }
    file.Rollback();
    EXPECT_EQ(Queue(), own + foreign + L'\0');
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
        bool hasTempFolder = true;
    } cases[] = {{1, "ZIDUD64.lDE", 0, true},
                 {1, "ZIDUD64.lDE", 0, true, false},
                 {0, "ZIDUD64.lDE", IDNO, true},
                 {0, "ZIDUD64.lDE", IDYES, false},
                 {1, "other.lDE", 0, false}};

    PutFile("ZIDUD64.DLL", Library(1));
    for (const auto& [minor, builtAs, answer, stays, hasTempFolder] : cases)
    {
        const std::string module =
            PutFile(test::SystemPath("ZIDUD64.LDE"),
                    test::LibraryImage(test::VersionResource({6, minor, 0, 500}, {{"OriginalFilename", builtAs}})));
        std::optional<test::MissingTempFolder> missingTempFolder;
        if (!hasTempFolder)
            missingTempFolder.emplace();
        int given = 0;
        CInstallManager manager(InstallUser([&](const CString&, UINT) { return given = answer ? answer : IDABORT; }));
        manager.Install(test::TempFolder(), [](ComponentId id) { return id == ComponentId::ApiLibrary; });
        manager.DeleteTempFolder();
        EXPECT_EQ(given, answer);
        EXPECT_EQ(test::Exists(module), stays);
    }
}

} // namespace
