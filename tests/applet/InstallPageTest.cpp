#include "resources/InstallIds.h"
#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"
#include "support/LoadedVxd.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using test::FileContents;
using test::PutFile;
using test::SystemPath;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kInstall = 0;
constexpr int kRemove = 1;
constexpr UINT kQuiet = 0x80000;
constexpr std::array<WORD, 4> kLoadedVxd = {LOADED_VXD_MAJOR, LOADED_VXD_MINOR, LOADED_VXD_BUILD, LOADED_VXD_REVISION};
constexpr std::array<WORD, 4> kNewerVxd = {LOADED_VXD_MAJOR, LOADED_VXD_MINOR, LOADED_VXD_BUILD,
                                           LOADED_VXD_REVISION + 1};
constexpr char kRestartMessage[] = "In order to activate the new driver\nyou will have to restart your system!";
constexpr const char* kInstalledFiles[] = {"DRIVERS\\DARADIV64.SYS", "DRIVERS\\RUDIZID2_64.SYS", "ZIDUD64.DLL",
                                           "ZKEXT64.dll"};

/// A computer with nothing installed, and a source folder of packed and plain files. Each suite has its own computer.
class Installation : public testing::Test
{
protected:
    Installation()
    {
        test::UseRealRegistry();
        simulator.HideLibrary();
        PutFile("source\\DARADIV64.SY_", test::Packed(Original("DARADIV64.SYS")));
        PutFile("source\\ZKEXT64._DL", test::Packed(Original("ZKEXT64.dll")));
        for (const std::string name : {"RUDIZID2_64.SYS", "ZIDUD64.DLL"})
            PutFile("source\\" + name, Original(name));
    }

    static std::string Original(const std::string& name)
    {
        return FileContents(test::Simulator::MediaFolder() + "\\" + name);
    }

    UINT Install(int mode, UINT flags = kQuiet, const std::string& from = {})
    {
        const BOOL succeeded = applet.Call<BOOL>("ZktInstallA", (from.empty() ? source : from).c_str(), mode, flags);
        EXPECT_EQ(succeeded != FALSE, applet.LastError() == 0);
        return applet.LastError();
    }

    /// The temporary folders that runs have left.
    static std::vector<std::string> TempFolders()
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found = {};
        const UniqueFind search(::FindFirstFileA(test::TempPath("~drv*.tmp").c_str(), &found));
        for (bool more = static_cast<bool>(search); more; more = ::FindNextFileA(search.Get(), &found))
            names.emplace_back(found.cFileName);
        return names;
    }

    static void Toggle(const test::Window& sheet, int item)
    {
        sheet[IDC_COMPONENT_LIST].Select(item);
        sheet[IDC_COMPONENT_LIST].Press(VK_SPACE);
    }

    test::Simulator simulator{"local service=DARADIV\nport USB\n box 3-77"};
    const test::Applet applet;
    const std::string source = test::TempPath("source");
};

using InstallExport = Installation;
using InstallSourceFolder = Installation;
using InstallAfterRemoval = Installation;
using InstallPageAfterRemoval = Installation;
using InstallQuestions = Installation;
using InstallPage = Installation;
using InstallPageFolder = Installation;
using InstallPageButtons = Installation;
using InstallPageServers = Installation;

TEST_F(InstallExport, InstallsUpdatesAndRemovesQuietly)
{
    test::UsageLists().Set("ZKEXT64.dll", test::kOtherUser);
    ASSERT_EQ(Install(kInstall), 0U);
    for (const std::string file : kInstalledFiles)
        EXPECT_TRUE(FileContents(SystemPath(file)) == Original(file.substr(file.rfind('\\') + 1))) << file;
    EXPECT_EQ(test::KernelDriverService(), (test::ServiceInfo{SERVICE_AUTO_START, true}));
    EXPECT_EQ(test::UsageLists().Text("ZKEXT64.dll"), test::kOtherUser + ", " + test::kOwnUser);
    EXPECT_TRUE(test::Exists(test::WindowsPath("INF\\DARADIV.INF")));

    // The running driver's file is locked.
    const std::string newDriver = Original("DARADIV64.SYS") + "new";
    PutFile("source\\DARADIV64.SY_", test::Packed(newDriver));
    EXPECT_EQ(Install(kInstall), 200U);
    test::StopKernelDriver();
    EXPECT_EQ(Install(kInstall), 0U);
    EXPECT_TRUE(FileContents(SystemPath("DRIVERS\\DARADIV64.SYS")) == newDriver);

    test::StopKernelDriver();
    EXPECT_EQ(Install(kRemove), 0U);
    for (const std::string file : kInstalledFiles)
        EXPECT_EQ(test::Exists(SystemPath(file)), file == "ZKEXT64.dll") << file;
    EXPECT_FALSE(test::KernelDriverService());
    EXPECT_THAT(test::UsageLists().Dump(), ElementsAre(testing::Pair("ZKEXT64.dll", test::kOtherUser)));
    EXPECT_FALSE(test::Exists(test::WindowsPath("INF\\DARADIV.INF")));
}

TEST_F(InstallExport, KeepsTheRunningDriverWhenTheUpdateToOneThatDoesNotStartIsAborted)
{
    ASSERT_EQ(Install(kInstall), 0U);
    const std::string installed = SystemPath("DRIVERS\\DARADIV64.SYS");
    // Newer than the installed 6.1.0.500 at any hour, by a marker: a version resource would make it start.
    PutFile("source\\DARADIV64.SY_", test::Packed("no driver at all" + test::VersionMarker("daxo", {6, 1, 0, 501})));

    test::Session run([&] { return Install(kInstall, 0); });
    EXPECT_THAT(test::AnswerMessageBox(IDIGNORE), HasSubstr("DARADIV64.SYS is in use."));
    EXPECT_THAT(test::AnswerMessageBox(IDABORT), HasSubstr("cannot be installed properly"));
    EXPECT_EQ(test::AnswerMessageBox(), "Install process abort by user (error 211)!");
    EXPECT_EQ(run.Result(), 211);

    EXPECT_TRUE(FileContents(installed) == Original("DARADIV64.SYS"));
    EXPECT_FALSE(test::Exists(SystemPath("DRIVERS\\DARADIV64.SY_")));
    EXPECT_THAT(test::RestartOperations(), testing::IsEmpty());
    EXPECT_EQ(test::KernelDriverService(), (test::ServiceInfo{SERVICE_AUTO_START, true}));
}

TEST_F(InstallExport, LeavesNoTemporaryFolderAndRunsAgainAtOnce)
{
    const std::string driver = source + "\\DARADIV64.SY_";
    ::MoveFileA(driver.c_str(), (driver + "~").c_str());
    EXPECT_EQ(Install(kInstall), 208U);
    EXPECT_THAT(TempFolders(), testing::IsEmpty());

    ::MoveFileA((driver + "~").c_str(), driver.c_str());
    EXPECT_EQ(Install(kInstall), 0U);
    EXPECT_THAT(TempFolders(), testing::IsEmpty());
    EXPECT_TRUE(test::KernelDriverService());
}

TEST_F(InstallExport, AsksForARestartWhileAnOlderDriverIsLoaded)
{
    const std::string vxd = SystemPath("DARADIV.VXD");
    std::optional<test::LoadedVxd> loaded(std::in_place);

    struct Case
    {
        std::array<WORD, 4> file;
        int mode;
        UINT flags;
        DWORD reply;
        UINT error;
    };
    const Case cases[] = {
        {kLoadedVxd, kInstall, 0, 8, 0},
        {kNewerVxd, kInstall, 0, 8, 104},
        {kNewerVxd, kInstall, kQuiet, 8, 104},
        {kNewerVxd, kRemove, 0, 8, 104},
        // No run, only the check.
        {kNewerVxd, 3, 0, 8, 104},
        // A short answer tells nothing of the loaded version.
        {kNewerVxd, 3, 0, 0, 0},
        {kNewerVxd, 3, 0, 6, 0},
    };
    for (const auto& [file, mode, flags, reply, error] : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << file[3] << ", mode " << mode << ", flags " << flags
                                        << ", reply " << reply);
        loaded->AnswerWith(reply);
        PutFile(vxd, test::LibraryImage(test::VersionResource(file)));
        // So that the run asks nothing about the kernel driver's file.
        test::StopKernelDriver();
        test::Session run([&] { return Install(mode, flags); });
        if (error != 0 && flags != kQuiet)
        {
            EXPECT_EQ(test::AnswerMessageBox(), kRestartMessage);
        }
        EXPECT_EQ(run.Result(), static_cast<INT_PTR>(error));
    }
    EXPECT_FALSE(test::Exists(SystemPath("ZIDUD64.DLL"))) << "the removal has run";

    // Without the loaded driver, or without its file, nothing is to be restarted.
    loaded.reset();
    EXPECT_EQ(Install(kInstall), 0U);
    loaded.emplace();
    ASSERT_TRUE(::DeleteFileA(vxd.c_str()));
    EXPECT_EQ(Install(kInstall), 0U);
}

TEST_F(InstallSourceFolder, MayBeOfAnyLength)
{
    const std::string deep = test::TempPath(std::string(200, 'd'));
    for (const std::string name : {"DARADIV64.SY_", "ZKEXT64._DL", "RUDIZID2_64.SYS", "ZIDUD64.DLL"})
        ASSERT_TRUE(::CopyFileA((source + "\\" + name).c_str(), PutFile(deep + "\\" + name).c_str(), FALSE));

    EXPECT_EQ(Install(kInstall, kQuiet, deep), 0U);
    for (const std::string file : kInstalledFiles)
        EXPECT_TRUE(FileContents(SystemPath(file)) == Original(file.substr(file.rfind('\\') + 1))) << file;
}

TEST_F(InstallAfterRemoval, LetsNoRestartDeleteTheDriver)
{
    const std::string installed = SystemPath("DRIVERS\\DARADIV64.SYS");
    // The same driver again, which stays as it is, and a new one, which is copied.
    for (const std::string& driver : {Original("DARADIV64.SYS"), Original("DARADIV64.SYS") + "new"})
    {
        PutFile("source\\DARADIV64.SY_", test::Packed(Original("DARADIV64.SYS")));
        ASSERT_EQ(Install(kInstall), 0U);
        {
            // The driver runs, so its file is in use.
            test::Session removal([&] { return Install(kRemove, 0); });
            EXPECT_THAT(test::AnswerMessageBox(IDIGNORE), HasSubstr("DARADIV64.SYS is in use."));
            EXPECT_EQ(removal.Result(), 0);
        }
        ASSERT_THAT(test::RestartOperations(), testing::Contains(testing::StrCaseEq("\\??\\" + installed)));
        ASSERT_FALSE(test::KernelDriverService());

        PutFile("source\\DARADIV64.SY_", test::Packed(driver));
        EXPECT_EQ(Install(kInstall), 0U);
        EXPECT_THAT(test::RestartOperations(),
                    testing::Not(testing::Contains(testing::StrCaseEq("\\??\\" + installed))));
        EXPECT_TRUE(FileContents(installed) == driver);
        EXPECT_EQ(test::KernelDriverService(), (test::ServiceInfo{SERVICE_AUTO_START, true}));
    }
}

TEST_F(InstallPageAfterRemoval, ShowsTheDriverThatTheRestartDeletesAsNotInstalled)
{
    ASSERT_EQ(Install(kInstall), 0U);
    const std::string installed = SystemPath("DRIVERS\\DARADIV64.SYS");
    const auto queued = [&] { return testing::Contains(testing::StrCaseEq("\\??\\" + installed)); };
    const test::Session sheet = applet.Show(PageBits::Install);
    Toggle(sheet, 0);
    Toggle(sheet, 2);
    sheet[test::kApplyButton].Click();
    // The driver runs, so its file is in use.
    EXPECT_THAT(test::AnswerMessageBox(IDIGNORE), HasSubstr("DARADIV64.SYS is in use."));
    ASSERT_THAT(test::RestartOperations(), queued());

    // Another component installed leaves the driver to its deletion.
    for (const int added : {2, 0})
    {
        SCOPED_TRACE(added);
        EXPECT_EQ(sheet[IDC_COMPONENT_LIST].Items()[0], "DARADIV64.SYS");
        EXPECT_EQ(sheet[IDC_COMPONENT_LIST].Items()[2], added == 2 ? "ZIDUD64.DLL" : "ZIDUD64.DLL, Version 6.01");
        sheet[IDC_COMPONENT_LIST].Select(0);
        EXPECT_FALSE(sheet[IDC_ACTIVATE_DRIVER].IsEnabled());
        EXPECT_FALSE(test::KernelDriverService());

        sheet[IDC_INSTALL_FOLDER].Type(source);
        Toggle(sheet, added);
        sheet[test::kApplyButton].Click();
        EXPECT_TRUE(test::Exists(SystemPath("ZIDUD64.DLL")));
        if (added == 2)
        {
            EXPECT_THAT(test::RestartOperations(), queued());
        }
    }

    // Only the user's own check brings it back.
    EXPECT_THAT(test::RestartOperations(), testing::Not(queued()));
    EXPECT_EQ(test::KernelDriverService(), (test::ServiceInfo{SERVICE_AUTO_START, true}));
    EXPECT_EQ(sheet[IDC_COMPONENT_LIST].Items()[0], "DARADIV64.SYS, Version 6.01");
    EXPECT_TRUE(sheet[IDC_ACTIVATE_DRIVER].IsEnabled());
}

TEST_F(InstallQuestions, AreAskedUnlessTheRunIsQuiet)
{
    const std::string newer = test::LibraryImage(test::VersionResource({7, 0, 0, 500}));
    const std::string extension = PutFile(SystemPath("ZKEXT64.dll"), newer);
    ::DeleteFileA("source\\DARADIV64.SY_");
    EXPECT_EQ(Install(kInstall), 208U);
    EXPECT_EQ(Install(3), 0U);

    test::Session aborted([&] { return Install(kInstall, 0); });
    EXPECT_THAT(test::AnswerMessageBox(IDABORT), HasSubstr("DARADIV64.SYS not found."));
    EXPECT_EQ(test::AnswerMessageBox(), "Install process abort by user (error 208)!");
    EXPECT_EQ(aborted.Result(), 208);
    EXPECT_FALSE(test::Exists(SystemPath("ZIDUD64.DLL")));

    for (const UINT keep : {IDYES, IDNO})
    {
        test::Session run([&] { return Install(kInstall, 0); });
        test::AnswerMessageBox(IDIGNORE);
        EXPECT_THAT(test::AnswerMessageBox(keep), HasSubstr("(7.00)\nhas newer version"));
        EXPECT_EQ(run.Result(), 0);
        EXPECT_EQ(FileContents(extension) == newer, keep == IDYES);
    }
}

TEST_F(InstallPage, TakesANewUserFromNothingToTheirBoxes)
{
    const test::Session sheet = applet.Open();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("ZIDUD64.DLL not found"));
    ASSERT_EQ(sheet.PageCaption(), "Install");
    EXPECT_THAT(sheet[IDC_COMPONENT_LIST].Items(),
                ElementsAre("DARADIV64.SYS", "RUDIZID2_64.SYS", "ZIDUD64.DLL", "ZKEXT64.dll"));
    EXPECT_FALSE(sheet[IDC_ACTIVATE_DRIVER].IsEnabled());

    sheet[IDC_INSTALL_FOLDER].Type(source);
    Toggle(sheet, 0);
    Toggle(sheet, 2);
    sheet[test::kApplyButton].Click();
    EXPECT_THAT(sheet[IDC_COMPONENT_LIST].Items(), ElementsAre("DARADIV64.SYS, Version 6.01", "RUDIZID2_64.SYS",
                                                               "ZIDUD64.DLL, Version 6.01", "ZKEXT64.dll"));
    EXPECT_THAT(sheet[IDC_INSTALL_FOLDER].Items(), ElementsAre(source));
    EXPECT_FALSE(sheet[test::kApplyButton].IsEnabled());

    sheet.SelectPage("Contents");
    EXPECT_THAT(sheet[IDC_BOX_TREE].Selection(), ElementsAre("3-77"));

    // The library is in use by the applet itself.
    sheet.SelectPage("Install");
    Toggle(sheet, 2);
    sheet[test::kApplyButton].Click();
    EXPECT_FALSE(test::Exists(SystemPath("ZIDUD64.DLL")));
    EXPECT_TRUE(test::KernelDriverService());
    sheet.SelectPage("Contents");
    EXPECT_THAT(sheet[IDC_BOX_TREE].Items(), testing::SizeIs(3));
}

TEST_F(InstallPage, AsksForARestartWhileAnOlderDriverIsLoaded)
{
    const test::LoadedVxd loaded;
    PutFile(SystemPath("DARADIV.VXD"), test::LibraryImage(test::VersionResource(kNewerVxd)));
    const test::Session sheet = applet.Show(PageBits::Install);

    sheet[IDC_INSTALL_FOLDER].Type(source);
    Toggle(sheet, 2);
    sheet[test::kApplyButton].Click();
    EXPECT_EQ(test::AnswerMessageBox(), kRestartMessage);
    EXPECT_TRUE(test::Exists(SystemPath("ZIDUD64.DLL")));
}

TEST_F(InstallPageFolder, IsAskedForAndChecked)
{
    PutFile(SystemPath("ZKEXT64.dll"), "no version");
    const test::Session sheet = applet.Show(PageBits::Install);
    EXPECT_EQ(sheet[IDC_COMPONENT_LIST].Items().back(), "ZKEXT64.dll, <file corrupt>");

    Toggle(sheet, 2);
    EXPECT_EQ(test::TopDialog().Text(), "Select install/update folder");
    test::TopDialog()[IDCANCEL].Click();
    EXPECT_FALSE(sheet[test::kApplyButton].IsEnabled());

    Toggle(sheet, 2);
    test::TopDialog()[IDOK].Click();
    EXPECT_THAT(sheet[IDC_INSTALL_FOLDER].Text(), testing::StrCaseEq(test::TempFolder() + "\\"));

    sheet[IDC_INSTALL_FOLDER].Type("C:\\nowhere");
    sheet[IDOK].Click();
    test::AnswerMessageBox(IDRETRY);
    EXPECT_EQ(test::AnswerMessageBox(IDABORT), "The given folder could not be found!");
    EXPECT_EQ(sheet[IDC_INSTALL_FOLDER].SelectedText(), "C:\\nowhere");
    EXPECT_TRUE(sheet[IDC_INSTALL_FOLDER].HasFocus());

    sheet[IDOK].Click();
    test::AnswerMessageBox(IDIGNORE);
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_FALSE(test::Exists(SystemPath("ZIDUD64.DLL")));
}

TEST_F(InstallPageServers, AreReleasedBeforeTheLibraryGoes)
{
    PutFile(SystemPath("ZIDUD64.DLL"), Original("ZIDUD64.DLL"));
    simulator.SetScenario("port USB\n box 3-77\nserver atlas\n port USB\n  box 3-78");
    const test::Session sheet = applet.Show(PageBits::Install);
    Toggle(sheet, 2);
    sheet.SelectPage("Contents");
    sheet[IDC_BOX_TREE].DoubleClick("Network");
    ASSERT_GT(simulator.OpenHandles(), 0);

    // Applied from the page that shows the servers, which then searches for them again in vain.
    sheet[test::kApplyButton].Click();
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("(128)"));
    EXPECT_EQ(simulator.OpenHandles(), 0);
    EXPECT_FALSE(test::Exists(SystemPath("ZIDUD64.DLL")));
    EXPECT_THAT(sheet[IDC_BOX_TREE].Items(), testing::Each(testing::Not(HasSubstr("3-7"))));
}

TEST_F(InstallPageButtons, ChangeTheStartModeAndResetPlugAndPlay)
{
    ASSERT_EQ(Install(kInstall), 0U);
    simulator.SetScenario("local service=DARADIV\nport PcCard1\n box 6-77");
    const test::Session sheet = applet.Show(PageBits::Install);

    for (const auto& [choice, startType] : {std::pair{0, SERVICE_SYSTEM_START},
                                            {IDC_START_ON_DEMAND, SERVICE_DEMAND_START},
                                            {IDC_START_BOOT, SERVICE_BOOT_START}})
    {
        EXPECT_EQ(sheet[IDC_ACTIVATE_DRIVER].Text(), "&Deactivate...");
        sheet[IDC_ACTIVATE_DRIVER].Click();
        EXPECT_FALSE(test::KernelDriverService());
        sheet[IDC_ACTIVATE_DRIVER].Click();
        if (choice != 0)
            test::TopDialog()[choice].Click();
        test::TopDialog()[IDOK].Click();
        EXPECT_EQ(test::KernelDriverService(), (test::ServiceInfo{static_cast<DWORD>(startType), true}));
    }

    const std::string inf = PutFile(test::WindowsPath("INF\\DARADIV.INF"), "stale");
    sheet[IDC_RESET_PLUG_AND_PLAY].Click();
    test::AnswerMessageBox(IDYES);
    simulator.SetScenario("port PcCard1");
    EXPECT_EQ(test::AnswerMessageBox(), "Please remove DAXO-BOX at PCCARD1 port.");
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("restart"));
    EXPECT_THAT(FileContents(inf), HasSubstr("[Manufacturer]"));
}

} // namespace
