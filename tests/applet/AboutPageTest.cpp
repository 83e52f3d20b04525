#include "framework/ScopeExit.h"
#include "framework/SystemPaths.h"
#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::HasSubstr;
using testing::StartsWith;

std::string AboutLine(UINT id)
{
    const test::Applet applet;
    return applet.Show(PageBits::About)[id].Text();
}

TEST(AboutPage, ShowsItsOwnVersionWithNothingInstalled)
{
    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::About);
    EXPECT_EQ(sheet[IDC_ABOUT_VERSION].Text(), "Version 5.01 of Nov/14/2005");
    EXPECT_THAT(sheet[IDC_ABOUT_YEARS].Text(), testing::AllOf(HasSubstr("1989"), HasSubstr("2005")));
    EXPECT_EQ(sheet[IDC_ABOUT_PLATFORMS].Text(), "for Windows x64 Edition");
    EXPECT_EQ(sheet[IDC_ABOUT_DRIVER].Text(), "Driver ZIDUD64.DLL not installed.");
    EXPECT_EQ(sheet[IDC_ABOUT_COM_VERSION].Text(), "-");
    EXPECT_EQ(sheet[IDC_ABOUT_JNI_VERSION].Text(), "");
}

TEST(AboutPage, ShowsTheDriver)
{
    test::Simulator simulator("local version=0.0");
    EXPECT_EQ(AboutLine(IDC_ABOUT_DRIVER), "Kernel Driver DARADIV.SYS/VXD not installed.");
    simulator.SetScenario("local version=5.20.7.501");
    EXPECT_EQ(AboutLine(IDC_ABOUT_DRIVER), "Access via DAXO-KEY kernel driver, version 5.20a");
}

TEST(AboutPage, ShowsTheFurtherComponents)
{
    test::MachineKey("General\\CurrentVersion").Set("Install Folder", test::TempFolder());
    EXPECT_EQ(AboutLine(IDC_ABOUT_COM_VERSION), "-");

    test::PutFile("BIN\\DARADIV64.DLL", test::LibraryImage(test::VersionResource({4, 10, 0, 500})));
    EXPECT_THAT(AboutLine(IDC_ABOUT_COM_VERSION), StartsWith("COM Version 4.10"));

    const std::string jni =
        test::PutFile(SystemFolder() + "\\daxoKJni64.dll", test::LibraryImage(test::VersionResource({3, 20, 0, 500})));
    const ScopeExit remove([&] { ::DeleteFileA(jni.c_str()); });
    EXPECT_THAT(AboutLine(IDC_ABOUT_JNI_VERSION), StartsWith("daxoKJni64.dll Version 3.20"));
}

} // namespace
