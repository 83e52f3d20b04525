#include "ui/UfxProfiling.h"

#include "resources/ErrorIds.h"
#include "support/Files.h"
#include "support/RegistryValues.h"
#include "support/UfxErrors.h"
#include "ui/UfxPrivateProfile.h"

#include <array>

namespace
{

using namespace std::string_literals;
using test::RaisesUfx;

CString ReadInf(const std::string& path, const std::string& name)
{
    CUfxProfiling inf;
    inf.UseIniFile(path);
    inf.SetLocation("Version");
    return inf.GetString(name);
}

TEST(UfxProfiling, ReadsTheValuesOfAnInfFile)
{
    const std::string inf =
        test::PutFile("a.inf", "[version]\r\nClassGUID = {1234}\r\nEmpty=\r\nLong=" + std::string(600, 'x') + "\r\n");
    EXPECT_EQ(ReadInf(inf, "ClassGUID"), "{1234}");
    EXPECT_EQ(ReadInf(inf, "Empty"), "");
    EXPECT_EQ(ReadInf(inf, "Long"), std::string(512, 'x'));
}

TEST(UfxProfiling, TellsWhetherValueSectionOrFileIsMissing)
{
    const auto reading = [](const std::string& path) { return [=] { ReadInf(path, "Provider"); }; };
    EXPECT_THAT(reading(test::PutFile("a.inf", "[Version]\r\nClass=x\r\n")),
                RaisesUfx(IDS_ERR_REG_VALUE_NOT_FOUND, "Provider", "a.inf, [Version]"));
    EXPECT_THAT(reading(test::PutFile("b.inf", "[Other]\r\nProvider=x\r\n")),
                RaisesUfx(IDS_ERR_REG_KEY_NOT_FOUND, "Provider", "b.inf, [Version]"));
    EXPECT_THAT(reading(R"(.\c.inf)"), RaisesUfx(IDS_ERR_FILE_NOT_FOUND, R"(.\c.inf)"));
    EXPECT_THAT(reading("win.ini"), RaisesUfx(IDS_ERR_REG_KEY_NOT_FOUND));
}

TEST(UfxProfiling, ReadsTheUsersValueAndElseTheMachines)
{
    test::UserKey(R"(Tool\03.00\View)").Set("Both", "user");
    test::MachineKey(R"(Tool\03.00\View)").Set("Both", "machine").Set("One", REG_MULTI_SZ, TextBytes("a\0b\0\0"s));
    CUfxProfiling settings;
    settings.SetBaseName("Tool");
    settings.SetLocation("View", UfxProfileRoot::UserThenMachine);

    EXPECT_EQ(settings.GetString("One"), "a");
    EXPECT_EQ(settings.GetString("Both"), "user");
    EXPECT_THAT([&] { settings.GetString("None"); }, RaisesUfx(IDS_ERR_REG_VALUE_NOT_FOUND));
    settings.SetDefaultValue("default");
    EXPECT_EQ(settings.GetString("None"), "default");
}

TEST(UfxProfiling, TellsWhyTheRegistryGivesNoText)
{
    test::MachineKey(R"(CurrentVersion\View)").Set("Number", 1).MakeReadOnly();
    const auto reading = [](UfxProfileAccess access, UINT version) {
        return [=] {
            CUfxProfiling settings;
            settings.SetLocation("View", UfxProfileRoot::Machine, access, version);
            settings.GetString("Number");
        };
    };
    EXPECT_THAT(reading(UfxProfileAccess::ReadWrite, CUfxProfiling::kCurrentVersion), RaisesUfx(IDS_ERR_REG_ACCESS));
    EXPECT_THAT(reading(UfxProfileAccess::ReadWriteOrRead, CUfxProfiling::kCurrentVersion),
                RaisesUfx(IDS_ERR_REG_BAD_DATA));
    EXPECT_THAT(
        reading(UfxProfileAccess::Read, CUfxProfiling::kNoVersion),
        RaisesUfx(IDS_ERR_REG_KEY_NOT_FOUND, "Number", R"(HKEY_LOCAL_MACHINE\Software\DAXO-SYSTEMS\DAXO-KEY\View)"));
}

TEST(UfxProfiling, ListsSectionsItselfOnWindows3AndKeepsThemUntilFreed)
{
    const auto sections = [] {
        std::array<char, 12> buffer{};
        const DWORD length =
            UfxGetPrivateProfileString(nullptr, nullptr, "", buffer, R"(.\a.ini)", {MAKEWORD(10, 3), false});
        return std::string(buffer.data(), length);
    };
    test::PutFile("a.ini", " [ One ]\r\nx=[y]\r\n;[Not]\r\n[Two");
    EXPECT_EQ(sections(), "One\0Two\0"s);

    test::PutFile("a.ini", "[A very long name]");
    EXPECT_EQ(sections(), "One\0Two\0"s);
    UfxFreeIniCache();
    EXPECT_EQ(sections(), "A very long");
    UfxFreeIniCache();
}

} // namespace
