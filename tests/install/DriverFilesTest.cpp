/*
 * Checks that installing and removing driver files touches only what belongs to the product. The
 * tests lay out INF files, registry keys or libraries, run the functions or file objects on them,
 * and look at what is left. Entries that resemble the product's own are put beside them to catch a
 * match that is too broad.
 */
#include "install/DriverFiles.h"

#include "install/DeviceSetup.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"
#include "support/UfxErrors.h"

namespace
{

constexpr char kOwnClass[] = "{00090000-0000-1200-8002-0000d7e2a94b}";

TEST(DeviceSetup, RemovesOnlyTheProductsInfFiles)
{
    const std::string sharedClass = "[Version]\nClassGUID={4d36e976-e325-11ce-bfc1-08002be10318}\n";
    // `own` tells whether the file must go. The class id counts only under [Version], the provider
    // decides for a shared class, and "other" stays because its name lacks the "oem" beginning.
    // Case and subfolder make no difference.
    const struct
    {
        const char* name;
        std::string text;
        bool own;
    } files[] = {
        {"oem1", std::string("[Version]\nClassGUID=") + kOwnClass, true},
        {"sub\\OEM2", sharedClass + "Provider=%daxo%", true},
        {"oem3", sharedClass + "Provider=%OTHER%", false},
        {"oem4", std::string("[Strings]\nClassGUID=") + kOwnClass, false},
        {"other", std::string("[Version]\nClassGUID=") + kOwnClass, false},
    };
    const auto path = [](const std::string& name, const char* extension) {
        return test::WindowsPath("inf\\" + name + extension);
    };
    for (const auto& file : files)
    {
        test::PutFile(path(file.name, ".inf"), file.text);
        test::PutFile(path(file.name, ".pnf"));
    }

    // For this system nothing may be removed; the call without arguments then does the work.
    RemoveOemInfFiles({0x0400, true});
    EXPECT_TRUE(test::Exists(path("oem1", ".inf")));
    RemoveOemInfFiles();
    for (const auto& file : files)
    {
        EXPECT_NE(test::Exists(path(file.name, ".inf")), file.own) << file.name;
        EXPECT_NE(test::Exists(path(file.name, ".pnf")), file.own) << file.name;
    }
}

TEST(DeviceSetup, MakesWindowsForgetOnlyTheProductsDevices)
{
    test::UseRealRegistry();
    const test::Key system(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet");
    const test::Key ownClass = (system / "Control\\Class" / kOwnClass).Set("Class", "DARADIV");
    const test::Key own =
        (system / "Enum\\ROOT\\BOX\\0000").Set("ClassGUID", kOwnClass).Set("DeviceDesc", "daxo-box/U");
    // Has the same class id as the first device, but its description only mentions the name
    // further on, so it must stay.
    const test::Key other =
        (system / "Enum\\ROOT\\HUB\\0000").Set("ClassGUID", kOwnClass).Set("DeviceDesc", "Hub for DAXO-BOX");

    CIfZkSys2().Register();
    EXPECT_FALSE(own.Exists());
    EXPECT_TRUE(other.Exists());
    EXPECT_FALSE(ownClass.Exists());
    EXPECT_THAT(test::FileContents(test::WindowsPath("INF\\DARADIV.INF")),
                testing::StartsWith("[Version]\r\nSignature"));
}

TEST(DriverFiles, SetUpTheVirtualDriverOnWindows95Only)
{
    const std::string inf = test::WindowsPath("INF\\DARADIV.INF");
    const test::Key driver = test::Key(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Services\Vxd\DaraDiv)").Create();

    // The order matters: the driver key is created once, must survive the round for the other
    // system, and is removed in the Windows 95 round.
    for (const bool is95 : {false, true})
    {
        // The high byte is the major version and the low byte the minor one, so 0x040A is 4.10.
        CIfZkVxd file(CUfxOsVersion(is95 ? 0x0400 : 0x040A, false));
        file.Register();
        EXPECT_EQ(test::Exists(inf), is95);
        file.Unregister();
        EXPECT_NE(driver.Exists(), is95);
        EXPECT_FALSE(test::Exists(inf));
    }
}

TEST(DriverFiles, LetAComServerRegisterItself)
{
    const std::string path = test::PutFile("plain.dll", test::LibraryImage());
    CIfZkCom plain("plain.dll", {}, test::TempFolder());
    // The library has no such entry point, so registering fails with an error naming both file and
    // function. Unregistering it below passes without one.
    EXPECT_THAT([&] { plain.Register(); },
                test::RaisesUfx(ToUnderlying(InstallError::Register), path, "DllRegisterServer"));
    plain.Unregister();

    const test::Key fileTypes(HKEY_LOCAL_MACHINE, "SOFTWARE\\DAXO-SYSTEMS\\Shell Extension");
    // Uses the applet as built, so its real registration code writes the entries and clears them
    // again.
    CIfZkCom server("ruriru64.cpl", {}, test::BuiltFile("src/applet"));
    server.Register();
    EXPECT_FALSE(fileTypes.Dump().empty());
    server.Unregister();
    EXPECT_TRUE(fileTypes.Dump().empty());
}

} // namespace
