/*
 * Checks how SystemInfo classifies and names Windows versions, reads the number separators and
 * remembers its answers. Nt, Win9x and On64Bit build descriptions of systems, so that the naming
 * can be tested without running on them. Other tests use the running Windows, the registry and the
 * user's profile. Answers are kept at two levels: an object remembers its version text, and
 * objects made without a description share one answer for the process.
 */
#include "base/SystemInfo.h"

#include "support/RegistryValues.h"

#include <gmock/gmock.h>

using dxs::SystemInfo;
using dxs::WindowsVersion;

namespace
{

// Builds a version of the NT line with a fixed build number, which therefore turns up in the
// expected texts.
WindowsVersion Nt(DWORD major, DWORD minor, BYTE productType, WORD suites = 0, const char* servicePack = "")
{
    return {VER_PLATFORM_WIN32_NT, major, minor, 2600, servicePack, productType, suites};
}

// The release letter has a leading space, as in " B", and tells the later editions apart.
WindowsVersion Win9x(DWORD minor, const char* release = "")
{
    return {VER_PLATFORM_WIN32_WINDOWS, 4, minor, 950, release};
}

WindowsVersion On64Bit(WindowsVersion version)
{
    version.is64Bit = true;
    return version;
}

} // namespace

TEST(SystemInfo, TellsTheFamiliesApart)
{
    // The families overlap: a system from NT 5 on is also NT, and Windows 98 is also Win9x. An
    // unknown version belongs to none of them.
    const struct
    {
        WindowsVersion version;
        bool nt, nt5, win9x, win98;
    } cases[] = {
        {Nt(4, 0, VER_NT_SERVER), true, false, false, false},
        {Nt(5, 0, VER_NT_SERVER), true, true, false, false},
        {Nt(10, 0, VER_NT_SERVER), true, true, false, false},
        {Win9x(0), false, false, true, false},
        {Win9x(10), false, false, true, true},
        {Win9x(90), false, false, true, true},
        {{.known = false}, false, false, false, false},
    };
    for (const auto& [version, nt, nt5, win9x, win98] : cases)
    {
        const SystemInfo info(version);
        // The tuple compares the four answers at once, so a failure shows them together.
        EXPECT_EQ(std::tuple(info.IsNT(), info.IsNT5OrLater(), info.IsWin9x(), info.IsWin98OrLater()),
                  std::tuple(nt, nt5, win9x, win98))
            << version.major << '.' << version.minor;
    }
}

TEST(SystemInfo, NamesEveryEdition)
{
    constexpr BYTE kDesk = VER_NT_WORKSTATION;
    constexpr BYTE kServer = VER_NT_SERVER;
    // The order of the suite checks matters: a server with both the datacenter and the enterprise
    // flag is named Datacenter. The blade flag gives the Web Edition when it stands alone, but
    // with the terminal flag beside it the name is Standard Edition. The two spaces before
    // "(Build" surround an empty service pack.
    const std::pair<WindowsVersion, const char*> cases[] = {
        {Nt(5, 1, kDesk, 0, "Service Pack 2"), "Microsoft Windows XP Professional Service Pack 2 (Build 2600)\n"},
        {Nt(5, 1, kDesk, VER_SUITE_PERSONAL), "Microsoft Windows XP Home Edition  (Build 2600)\n"},
        {On64Bit(Nt(5, 2, kDesk)), "Microsoft Windows XP x64 Edition Professional  (Build 2600)\n"},
        {On64Bit(Nt(5, 2, kServer, VER_SUITE_ENTERPRISE)),
         "Microsoft Windows Server 2003, Enterprise Edition  (Build 2600)\n"},
        {Nt(5, 2, kServer, VER_SUITE_DATACENTER | VER_SUITE_ENTERPRISE),
         "Microsoft Windows Server 2003, Datacenter Edition  (Build 2600)\n"},
        {Nt(5, 2, kServer, VER_SUITE_BLADE), "Microsoft Windows Server 2003, Web Edition  (Build 2600)\n"},
        {Nt(5, 2, kServer, VER_SUITE_BLADE | VER_SUITE_TERMINAL),
         "Microsoft Windows Server 2003, Standard Edition  (Build 2600)\n"},
        {Nt(5, 0, kServer, VER_SUITE_DATACENTER), "Microsoft Windows 2000 Datacenter Server  (Build 2600)\n"},
        {Nt(5, 0, kServer, VER_SUITE_ENTERPRISE), "Microsoft Windows 2000 Advanced Server  (Build 2600)\n"},
        {Nt(5, 0, kServer), "Microsoft Windows 2000 Server  (Build 2600)\n"},
        {Nt(5, 0, VER_NT_DOMAIN_CONTROLLER), "Microsoft Windows 2000  (Build 2600)\n"},
        {Nt(4, 0, kDesk), "Microsoft Windows NT Workstation 4.0  (Build 2600)\n"},
        {Nt(4, 0, kServer, VER_SUITE_ENTERPRISE),
         "Microsoft Windows NT Server 4.0, Enterprise Edition  (Build 2600)\n"},
        {Nt(6, 0, kDesk), "Microsoft Windows Vista Professional  (Build 2600)\n"},
        {Nt(6, 0, kServer), "Windows Server \"Longhorn\" Server 4.0  (Build 2600)\n"},
        {Nt(6, 1, kDesk), "Professional  (Build 2600)\n"},
        {Win9x(0), "Microsoft Windows 95 "},
        {Win9x(0, " B"), "Microsoft Windows 95 OSR2 "},
        {Win9x(10, " B"), "Microsoft Windows 98 "},
        {Win9x(10, " A"), "Microsoft Windows 98 SE "},
        {Win9x(90), "Microsoft Windows Millennium Edition\n"},
        {{.platform = VER_PLATFORM_WIN32s}, "Microsoft Win32s\n"},
    };
    // "none" stands for a missing result, so it cannot pass for an empty text.
    for (const auto& [version, expected] : cases)
        EXPECT_EQ(SystemInfo::BuildWindowsVersionText(version).value_or("none"), expected);

    EXPECT_FALSE(SystemInfo::BuildWindowsVersionText({.known = false}));
}

TEST(SystemInfo, AsksTheRegistryAboutOldSystemsAndKeepsOnlyASuccess)
{
    // Product type 0 leaves the edition open, so the answer has to come from the registry.
    const SystemInfo info(Nt(4, 0, 0, 0, "service pack 6"));
    EXPECT_FALSE(info.GetWindowsVersionText());
    // Asked twice, because a failure must not be remembered; otherwise the value set below would
    // come too late.
    EXPECT_FALSE(info.GetWindowsVersionText());

    test::Key(HKEY_LOCAL_MACHINE, R"(SYSTEM\CurrentControlSet\Control\ProductOptions)").Set("ProductType", "ServerNT");
    const std::string text = "Microsoft Windows NT Advanced Server 4.0 service pack 6 (Build 2600)\n";
    EXPECT_EQ(info.GetWindowsVersionText(), text);

    test::Key(HKEY_LOCAL_MACHINE, R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\Hotfix\Q246009)").Create();
    // The object keeps its first successful text, although the new key would now change it.
    EXPECT_EQ(info.GetWindowsVersionText(), text);
    // Built afresh, the text does take the hotfix key into account and turns service pack 6 into
    // 6a.
    EXPECT_EQ(SystemInfo::BuildWindowsVersionText(info.GetVersion()),
              "Microsoft Windows NT Advanced Server 4.0 Service Pack 6a (Build 2600)\n");
}

TEST(SystemInfo, KnowsTheRunningWindows)
{
    const SystemInfo info;
    EXPECT_TRUE(info.IsNT5OrLater());
    EXPECT_TRUE(info.GetVersion().is64Bit);
    // The high word of GetVersion is the build number on the NT line.
    EXPECT_THAT(info.GetWindowsVersionText().value_or("none"),
                testing::EndsWith(Printf("(Build %u)\n", HIWORD(::GetVersion()))));
}

TEST(SystemInfo, AcceptsOnlySeparatorsOfOneCharacter)
{
    // Writes both settings to the user's profile and loads them past the remembered format. A null
    // pointer deletes the entry.
    const auto separators = [](const char* decimal, const char* thousands) {
        ::WriteProfileStringA("intl", "sDecimal", decimal);
        ::WriteProfileStringA("intl", "sThousand", thousands);
        const dxs::NumberFormat format = SystemInfo::LoadSeparators();
        return std::string{format.decimalSeparator, format.thousandsSeparator};
    };
    // Fetched before the profile is changed, to show that GetNumberFormat keeps its first answer.
    const dxs::NumberFormat atFirst = SystemInfo::GetNumberFormat();

    EXPECT_EQ(separators("#", "_"), "#_");
    EXPECT_EQ(SystemInfo::GetNumberFormat().decimalSeparator, atFirst.decimalSeparator);
    // Each separator that is not exactly one character falls back to its default, '.' or ','.
    EXPECT_EQ(separators("##", "a long one"), ".,");
    EXPECT_EQ(separators(nullptr, ""), ".,");
}

TEST(SystemInfo, AsksTheRunningWindowsOncePerProcess)
{
    const SystemInfo first;
    const SystemInfo second;
    // Equal addresses prove that both objects share one stored answer, which equal values would
    // not.
    EXPECT_EQ(&first.GetVersion(), &second.GetVersion());
    EXPECT_EQ(&first.GetWindowsVersionText(), &second.GetWindowsVersionText());
    EXPECT_EQ(first.GetWindowsVersionText(), SystemInfo::BuildWindowsVersionText(WindowsVersion::Query()));

    const SystemInfo described(first.GetVersion());
    // An object made from a description holds its own version, even if that equals the running
    // one.
    EXPECT_NE(&described.GetVersion(), &first.GetVersion());
    EXPECT_EQ(described.GetWindowsVersionText(), first.GetWindowsVersionText());
}
