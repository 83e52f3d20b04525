#include "diagnosis/SystemReport.h"

#include "diagnosis/DiagnosisEvents.h"
#include "support/Errors.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"

#include <winsock2.h>

#include <ipexport.h>

#include <algorithm>
#include <functional>
#include <random>

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using Lines = std::vector<std::string>;

constexpr NetworkProbe::Address kAtlas = 0x0A0200C0; // 192.0.2.10

/// Knows every name as that of one host, sends nothing and waits for nothing.
struct FakeNetwork : NetworkProbe
{
    std::optional<Host> LookUp(const CString& name) const override
    {
        return name == "unknown" ? std::nullopt : std::optional(Host{"atlas.example", kAtlas});
    }

    std::optional<Echo> SendEcho(Address address, DWORD) const override
    {
        echoes.push_back(address);
        return Echo{status, 0};
    }

    void Pause(DWORD) const override {}

    ULONG status = IP_SUCCESS;
    mutable std::vector<Address> echoes;
};

TEST(NetworkProbe, PingsOnlyWhatIsAnAddress)
{
    const std::pair<const char*, std::optional<NetworkProbe::Address>> cases[] = {
        {"192.000.002.010", kAtlas}, {"4atlas", kAtlas}, {"unknown", std::nullopt},
        {"0.0.0.0", std::nullopt},   {"", std::nullopt}, {"1.2.3.400", std::nullopt},
    };
    for (const auto& [host, address] : cases)
    {
        const FakeNetwork network;
        EXPECT_EQ(network.Answers(host), address.has_value()) << host;
        EXPECT_EQ(network.echoes, std::vector(address ? 3 : 0, address.value_or(0))) << host;
    }
}

TEST(NetworkProbe, DoesNotTakeARoutersRefusalForAnAnswer)
{
    FakeNetwork network;
    network.status = IP_DEST_HOST_UNREACHABLE;
    EXPECT_FALSE(network.Answers("atlas"));
}

TEST(EventView, EndsWithANoticeWhenItIsFull)
{
    const std::string text = FormatEventView(Lines(2000, std::string(200, 'x')));
    EXPECT_LT(text.size(), 60'000U);
    EXPECT_THAT(text, testing::EndsWith("x\r\nToo many diagnosis events: Browse buffer is full.\r\n"));
}

TEST(DiagnosisFile, PutsEachLineOnALineOfItsOwn)
{
    // Longer than the runs in which the blanks are put in, with tabs and line breaks in the first and in the rest.
    const Lines lines = {"title", "1\t2\r3\n4\r\n[DAXO-SYSTEMS Control File]\t5\r6\n7"};
    const std::string path = test::PutFile("events.dxc", "old");
    WriteDiagnosisFile(lines, path);
    EXPECT_THAT(test::FileContents(path),
                testing::EndsWith("\r\n[Diagnose US1]\r\ntitle\r\n1 2 3 4  [DAXO-SYSTEMS Control File] 5 6 7\r\n"));
}

constexpr char kDiagnosisHeader[] = "[DAXO-SYSTEMS Control File]\r\nGuid={00080002-0000-1100-8002-0000D7E2A94B}\r\n"
                                    "Description=DAXO-KEY Diagnosis file\r\nVersion=5.01\r\n";

/// Each section that the system's reader finds in a file, in order, with the lines that it gives for it.
using SectionsAsRead = std::vector<std::pair<std::string, Lines>>;

SectionsAsRead ReadBySystem(const std::string& path)
{
    constexpr DWORD kRoom = 1 << 20;
    // A list of texts that each end with a NUL.
    const auto listed = [](const std::function<DWORD(char*)>& read) {
        std::string buffer(kRoom, '\0');
        buffer.resize(read(buffer.data()));
        Lines texts;
        for (const std::string_view text : Split(buffer, '\0'))
            texts.emplace_back(text);
        if (!texts.empty())
            texts.pop_back();
        return texts;
    };

    SectionsAsRead sections;
    for (const std::string& name :
         listed([&](char* buffer) { return ::GetPrivateProfileSectionNamesA(buffer, kRoom, path.c_str()); }))
    {
        sections.emplace_back(name, listed([&](char* buffer) {
                                  return ::GetPrivateProfileSectionA(name.c_str(), buffer, kRoom, path.c_str());
                              }));
    }
    return sections;
}

/// The sections that a diagnosis file of `count` lines has, after the header, and how many lines each.
std::vector<std::pair<std::string, std::size_t>> DiagnosisSections(std::size_t count)
{
    std::vector<std::pair<std::string, std::size_t>> sections;
    for (std::size_t first = 0, number = 1; first < count; ++number)
    {
        const std::size_t size = std::min<std::size_t>(count - first, number == 1 ? 99 : 100);
        sections.emplace_back("Diagnose US" + std::to_string(number), size);
        first += size;
    }
    return sections;
}

TEST(DiagnosisFile, LetsNoTextOfTheDriverOpenASectionOrHideALine)
{
    constexpr std::size_t kLines = 101;
    // What the driver sent, and what the system's reader gives back for that line: between quotes where it would
    // otherwise be taken for a section's header, a comment, a line that follows another without a name (which the
    // reader leaves out) or a line in quotes; else as the reader always gave it.
    const std::pair<std::string, std::string> cases[] = {
        {"\t[Diagnose US1]", "\" [Diagnose US1]\""},
        {"[Diagnose US2]", "\"[Diagnose US2]\""},
        {" \r\n[DAXO-SYSTEMS Control File]", "\"   [DAXO-SYSTEMS Control File]\""},
        {"\x0B\x0C\x1A[x]", "\"\x0B\x0C\x1A[x]\""},
        {"[]", "\"[]\""},
        {"[ without its end", "\"[ without its end\""},
        {";a comment", "\";a comment\""},
        {"\t;a comment", "\" ;a comment\""},
        {"\"quoted\"", "\"\"quoted\"\""},
        {"=without a name", "\"=without a name\""},
        {"a=[x]", "a=[x]"},
        {"x [x]", "x [x]"},
        {"\xA0[x]", "\xA0[x]"},
        {"]", "]"},
        {"  Port x", "Port x"},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const auto& [text, read] = cases[index];
        SCOPED_TRACE(text);
        // The system caches a file by its name and time.
        const std::string path = test::PutFile("hostile" + std::to_string(index) + ".dxc");
        WriteDiagnosisFile(Lines(kLines, text), path);

        SectionsAsRead expected = {
            {"DAXO-SYSTEMS Control File",
             {"Guid={00080002-0000-1100-8002-0000D7E2A94B}", "Description=DAXO-KEY Diagnosis file", "Version=5.01"}}};
        for (const auto& [name, size] : DiagnosisSections(kLines))
            expected.emplace_back(name, Lines(size, read));
        EXPECT_EQ(ReadBySystem(path), expected);
    }
}

TEST(DiagnosisFile, KeepsItsSectionsWhateverBytesTheDriverSent)
{
    constexpr std::size_t kTexts = 400;
    constexpr std::size_t kLongest = 12;
    const std::string alphabet = std::string("[] \t\r\n\x0B\x1A\x01=;\"x") + "\x80\xA0\xE9\xFF";
    std::mt19937 random(27);
    Lines texts;
    for (std::size_t index = 0; index < kTexts; ++index)
    {
        std::string text(random() % (kLongest + 1), ' ');
        for (char& character : text)
            character = alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    const std::string path = test::PutFile("random.dxc");
    WriteDiagnosisFile(texts, path);

    // What is left of a text once its blanks and, where it has them, its quotes are gone: the reader leaves out the
    // blanks at either end and around the first equals sign.
    const auto withoutBlanks = [](std::string text) {
        std::erase_if(text, [](char character) {
            return std::string_view(" \t\r\n\x0B\x1A").find(character) != std::string_view::npos;
        });
        return text;
    };
    const auto unquoted = [](const std::string& line) {
        return line.size() >= 2 && line.front() == '"' && line.back() == '"' ? line.substr(1, line.size() - 2) : line;
    };

    const SectionsAsRead sections = ReadBySystem(path);
    const auto expectedSections = DiagnosisSections(kTexts);
    ASSERT_EQ(sections.size(), expectedSections.size() + 1);
    auto text = texts.begin();
    for (std::size_t index = 0; index < expectedSections.size(); ++index)
    {
        const auto& [name, lines] = sections[index + 1];
        EXPECT_EQ(name, expectedSections[index].first);
        Lines expected;
        for (const auto end = text + static_cast<std::ptrdiff_t>(expectedSections[index].second); text != end; ++text)
        {
            // A line of blanks alone is an empty line to the reader, which leaves it out.
            if (!withoutBlanks(*text).empty())
                expected.push_back(withoutBlanks(*text));
        }
        Lines read;
        for (const std::string& line : lines)
            read.push_back(withoutBlanks(unquoted(line)));
        EXPECT_EQ(read, expected) << name;
    }
}

TEST(DiagnosisFile, WritesEveryByteOnceWhateverBlocksItTakes)
{
    // The writer's block, which begins after the header.
    constexpr std::size_t kBlock = 64 * 1024;

    // Lines of many lengths, and one longer than a block.
    Lines manyBlocks;
    for (std::size_t index = 0; index < 1000; ++index)
        manyBlocks.push_back(std::to_string(index) + ':' +
                             std::string(index * 131 % 397, static_cast<char>('a' + index % 26)));
    manyBlocks[500] = std::string(kBlock + 1000, 'L');
    // 180 lines of 726 bytes and two section lines fill two blocks to their last byte.
    Lines twoFullBlocks;
    for (std::size_t index = 0; index < 180; ++index)
        twoFullBlocks.push_back(Printf("%03zu ", index) + std::string(722, static_cast<char>('a' + index % 26)));

    const struct
    {
        const char* name;
        const Lines& lines;
        bool endsOnABlock;
    } cases[] = {{"full", twoFullBlocks, true}, {"many", manyBlocks, false}};
    for (const auto& [name, lines, endsOnABlock] : cases)
    {
        SCOPED_TRACE(name);
        std::string sections;
        for (std::size_t index = 0; index < lines.size(); ++index)
        {
            // The first section has one line less than the others.
            if (index == 0 || (index + 1) % 100 == 0)
                sections += Printf("[Diagnose US%zu]\r\n", (index + 1) / 100 + 1);
            sections += lines[index] + "\r\n";
        }
        EXPECT_GE(sections.size(), 2 * kBlock);
        EXPECT_EQ(sections.size() % kBlock == 0, endsOnABlock);

        const std::string path = test::PutFile(std::string(name) + ".dxc");
        WriteDiagnosisFile(lines, path);
        const std::string saved = test::FileContents(path);
        const std::string expected = kDiagnosisHeader + sections;
        // Where they part, since either text fills pages.
        const auto parting = std::ranges::mismatch(saved, expected).in1 - saved.begin();
        EXPECT_EQ(saved.size(), expected.size());
        EXPECT_EQ(parting, static_cast<std::ptrdiff_t>(std::min(saved.size(), expected.size())));
    }
}

class SystemReport : public testing::Test
{
protected:
    void Write(const dxs::SystemInfo& system = {})
    {
        WriteSystemReport(path, settings, system, FakeNetwork());

        const std::string text = test::FileContents(path);
        for (const std::string_view piece : Split(text, '\n'))
        {
            const std::string line(Trim(piece, "\r"));
            if (line.starts_with('['))
                order.push_back(line.substr(1, line.size() - 2));
            else if (!line.empty())
                sections[order.back()].push_back(line);
        }
    }

    static void Configure()
    {
        test::MachineKey("General\\CurrentVersion").Set("Install Folder", test::TempFolder());
        test::PutFile("Server\\ZkSvw32.exe", test::LibraryImage(test::VersionResource({5, 2, 0, 502})));
        test::MachineKey("Driver\\CurrentVersion").Set("ZkLpt", "*\r\n[Forged]\r\nKey=1").Set("SubSystem", "Local");
        test::MachineKey("Server\\03.00\\Setting").Set("ZkLAN", 1);
        test::MachineKey("Server\\03.00\\Cluster").Set("a", "one").Set("b", REG_BINARY, TextBytes("?"));
        test::MachineKey("Server\\03.00\\ZkNet\\Files\\10:13").Set("ServerFile", "C:\\zknet.dat").Set("Timeout", 9);
        test::MachineKey("Server\\03.00\\ZkNet\\Files\\10:14").Set("RefreshTime", "soon");
        test::MachineKey("Server\\03.00\\RemoteAccess").Set("Default", 7);
        test::MachineKey("Network\\03.00\\ZkLAN").Set("IpPort", 22347);
        test::UserKey("Network\\03.00\\ZkLanAccess").Set("Server1", "a").Set("Server2", "b").Set("Server4", "d");
        test::UserKey("ServerManagement\\03.00\\Setting").Set("View", 2);
    }

    void ExpectConfiguration()
    {
        constexpr char kUnreadable[] = "=Error reading the ZkNet Firmcode/Usercode!";
        EXPECT_THAT(sections["DAXO-KEY Installation"],
                    testing::IsSupersetOf({"ZkSvw32.exe=Version 5.02b", "ZkSvMon.exe=NOT FOUND"}));
        EXPECT_THAT(sections["DAXO-KEY RozOza"], testing::SizeIs(8));
        EXPECT_THAT(sections["DAXO-KEY Setup"], Contains("ZkLpt=*  [Forged]  Key=1"));
        EXPECT_THAT(sections["DAXO-KEY Server"],
                    testing::IsSupersetOf(Lines{"ZkLAN=1", "a=one", std::string("b") + kUnreadable}));
        EXPECT_THAT(sections["ServerZkNet_10:13"], ElementsAre("ServerFile=C:\\zknet.dat", "RefreshTime=<not found>",
                                                               "Timeout=9", "Selection=<not found>"));
        EXPECT_THAT(sections["ServerZkNet_10:14"],
                    ElementsAre("ServerFile=<not found>", std::string("Error") + kUnreadable));
        EXPECT_THAT(sections["DAXO-KEY Network User"], ElementsAre("Server1=a", "Server2=b", "SubSystem=<not found>"));
        EXPECT_THAT(sections["DAXO-KEY Network Machine"], ElementsAre("SubSystem=Local", "IpPort=22347"));
        EXPECT_THAT(sections["DAXO-KEY Server Access"], ElementsAre("Default=7"));
        EXPECT_THAT(sections["DAXO-KEY Server Monitor"], Contains("View=2"));
    }

    ThisSettings settings;
    const std::string path = test::PutFile("report.dxc", "[Old]\r\nKey=1\r\n");
    Lines order;
    std::map<std::string, Lines> sections;
};

TEST_F(SystemReport, HasEverySectionOnABareMachine)
{
    test::Key(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Control\ComputerName\ActiveComputerName)")
        .Set("ComputerName", "ATLAS");
    Write();
    EXPECT_THAT(order,
                ElementsAre("DAXO-SYSTEMS Control File", "DAXO-KEY Installation", "SystemInfo", "UserInfo",
                            "Permissions", "RegistryAccess", "DAXO-KEY Setup", "DAXO-KEY Server",
                            "DAXO-KEY ServerZkNet", "DAXO-KEY Network User", "DAXO-KEY Network Machine",
                            "DAXO-KEY ZkNetFiles", "DAXO-KEY Server Access", "DAXO-KEY Server Monitor", "Network"));
    EXPECT_THAT(sections["DAXO-SYSTEMS Control File"],
                ElementsAre("Guid={00080000-0000-1100-8002-0000D7E2A94B}", "Description=DAXO-KEY System Report file",
                            "Version=5.01"));
    EXPECT_THAT(sections["DAXO-KEY Installation"],
                ElementsAre("Install Folder=<not found>", "RURIRU64.CPL=not installed", "DARADIV64.SYS=not installed",
                            "RUDIZID2_64.SYS=not installed", "ZIDUD64.DLL=not installed", "RURIRU64.LDE=not installed",
                            "ZIDUD64.LDE=not installed", "ZKEXT64.dll=not installed", "daxoKJni.dll=NOT FOUND"));
    EXPECT_THAT(sections["SystemInfo"],
                ElementsAre(StartsWith("OS="), "Language=Us", StartsWith("NumberOfProcessors=")));
    EXPECT_THAT(sections["UserInfo"], ElementsAre(StartsWith("Username="), "Domain=ATLAS", HasSubstr(";Administrators"),
                                                  HasSubstr(";SeLoadDriverPrivilege")));
    EXPECT_THAT(sections["Permissions"],
                ElementsAre("Driver=User can install kernel driver.", "Administrator=User has administrator rights."));
    EXPECT_THAT(sections["RegistryAccess"], ElementsAre("ServiceManager=Access to Service Manager succeeded."));
    EXPECT_THAT(sections["Network"],
                ElementsAre(StartsWith("Winsock=32 bit Winsock ("), "Ping 127.0.0.1=ok", "NetBIOS=ATLAS",
                            "Hostname=atlas.example", "Ping Hostname=ok", "IpAddress=192.0.2.10", "Ping IpAddress=ok",
                            "localhost=192.0.2.10", "Ping localhost=ok"));

    EXPECT_TRUE(test::MachineKey().Dump().empty());
    EXPECT_NE(::WSACleanup(), 0) << "Windows Sockets was left running";
}

TEST_F(SystemReport, CopiesTheSettingsAndChangesNone)
{
    Configure();
    const auto before = std::pair(test::MachineKey().Dump(), test::UserKey().Dump());
    Write();
    ExpectConfiguration();
    EXPECT_EQ(std::pair(test::MachineKey().Dump(), test::UserKey().Dump()), before);
}

TEST_F(SystemReport, IsTheSameForAUserWhoMayOnlyRead)
{
    Configure();
    test::MachineKey().MakeReadOnly();
    Write();
    ExpectConfiguration();
}

TEST_F(SystemReport, GivesEveryStoredNameAKeyOrSectionOfItsOwn)
{
    // The file's reader takes a key up to its first equals sign, passes over a comment, trims the blanks of a name
    // and ends its list of names at an empty one.
    const std::pair<std::string, std::string> keys[] = {
        {"", R"("")"},
        {" [Permissions]", R"(" [Permissions]")"},
        {"10:13", "10:13"},
        {"a\n[b]", R"("a\n[b]")"},
        {"a [b]", "a [b]"},
        {" ;hidden", R"(" ;hidden")"},
        {"Guid={0}", R"("Guid\x3D{0}")"},
        {"a=b", R"("a\x3Db")"},
        {"\"a", R"("\"a")"},
        {"tail\t", R"("tail	")"},
        {"back\\slash", R"(back\slash)"},
    };
    const test::Key files = test::UserKey("Network\\03.00\\ZkNetAccess");
    for (const auto& [name, key] : keys)
        files.Set(name, "value of " + key);
    const test::Key served = test::MachineKey("Server\\03.00\\ZkNet\\Files");
    const std::pair<std::string, std::string> entries[] = {
        {"10:13", "ServerZkNet_10:13"},
        {"10:13 ", R"("ServerZkNet_10:13 ")"},
        {"10:13]", R"("ServerZkNet_10:13\x5D")"},
        {"10=13", "ServerZkNet_10=13"},
    };
    for (const auto& [name, section] : entries)
        (served / name).Set("ServerFile", "file of " + section);
    Write();

    dxs::Profiling reader(dxs::ProfilingType::WinIni);
    reader.SetMode(dxs::ProfilingMode::Machine);
    reader.SetFile(path);
    reader.SetSection("DAXO-KEY ZkNetFiles");
    std::map<std::string, std::string> read;
    for (const dxs::StringBase& key : reader.GetKeys())
        read[key] = reader.ReadString(key);
    for (const auto& [name, key] : keys)
        EXPECT_EQ(read[key], "value of " + key) << name;
    EXPECT_EQ(read.size(), std::size(keys));

    const dxs::StringList names = reader.GetSections();
    for (const auto& [name, section] : entries)
    {
        EXPECT_EQ(std::ranges::count(names, section), 1) << name;
        reader.SetSection(section);
        EXPECT_EQ(reader.ReadString("ServerFile"), "file of " + section) << name;
    }
}

TEST_F(SystemReport, KeepsAStoredNameFromTakingTheKeyOfAnother)
{
    test::MachineKey("Server\\03.00\\Setting").Set("ZkLanTimeOut", 5);
    test::MachineKey("Server\\03.00\\Cluster").Set("zklantimeout", "cluster").Set("File1", "cluster file");
    test::MachineKey("Server\\03.00\\BlmFiles").Set("File1", "licence.dat");
    Write();

    dxs::Profiling reader(dxs::ProfilingType::WinIni);
    reader.SetMode(dxs::ProfilingMode::Machine);
    reader.SetFile(path);
    reader.SetSection("DAXO-KEY Server");
    EXPECT_EQ(reader.ReadString("ZkLanTimeOut"), "5");
    EXPECT_EQ(reader.ReadString(R"("zklantimeout")"), "cluster");
    EXPECT_EQ(reader.ReadString("File1"), "cluster file");
    EXPECT_EQ(reader.ReadString(R"("File1")"), "licence.dat");
}

// The name that a key of the report stands for, read as the file's format describes it.
std::string StoredName(std::string_view key)
{
    if (!key.starts_with('"'))
        return std::string(key);

    std::string name;
    std::size_t at = 1;
    for (; at < key.size() && key[at] != '"'; ++at)
    {
        if (key[at] != '\\')
        {
            name += key[at];
            continue;
        }
        const char escaped = key.at(++at);
        if (escaped == 'x')
        {
            name += static_cast<char>(std::stoi(std::string(key.substr(at + 1, 2)), nullptr, 16));
            at += 2;
        }
        else
        {
            name += escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped;
        }
    }
    // What follows the quotes only tells a repeated name apart.
    const std::string_view rest = key.substr(at + 1);
    EXPECT_TRUE(rest.empty() || (rest.starts_with('#') && rest.find_first_not_of("0123456789", 1) == rest.npos)) << key;
    return name;
}

TEST_F(SystemReport, KeepsApartNamesThatTheReaderComparesWithoutCase)
{
    const std::string names[] = {"a=b", "A=B", "ZKLAN", "zklan", "Zklan", " x", " X", "", "", "File1", "File1"};
    {
        ReportFile report({}, path);
        report.SetSection("Topic");
        for (std::size_t index = 0; index < std::size(names); ++index)
            report.ReportWriteString(names[index], "value " + std::to_string(index));
    }

    dxs::Profiling reader(dxs::ProfilingType::WinIni);
    reader.SetMode(dxs::ProfilingMode::Machine);
    reader.SetFile(path);
    reader.SetSection("Topic");
    Lines read;
    for (const dxs::StringBase& key : reader.GetKeys())
    {
        std::array<char, 100> value{};
        ::GetPrivateProfileStringA("Topic", key.c_str(), "", value.data(), value.size(), path.c_str());
        EXPECT_EQ(reader.ReadString(key), value.data()) << key;
        read.push_back(StoredName(key) + "=" + value.data());
    }
    Lines written;
    for (std::size_t index = 0; index < std::size(names); ++index)
        written.push_back(names[index] + "=value " + std::to_string(index));
    EXPECT_EQ(read, written);
}

// The licence files and the clusters share a section.
TEST_F(SystemReport, GivesAClusterAndALicenceFileOfOneNameAKeyEach)
{
    test::MachineKey("Server\\03.00\\Setting").Set("ZkLAN", 1);
    test::MachineKey("Server\\03.00\\Cluster").Set("a=b", "cluster").Set("ZKLAN", "cluster");
    test::MachineKey("Server\\03.00\\BlmFiles").Set("A=B", "licence.dat").Set("zklan", "licence.dat");
    Write();

    dxs::Profiling reader(dxs::ProfilingType::WinIni);
    reader.SetMode(dxs::ProfilingMode::Machine);
    reader.SetFile(path);
    reader.SetSection("DAXO-KEY Server");
    Lines read;
    for (const dxs::StringBase& key : reader.GetKeys())
        read.push_back(StoredName(key) + "=" + CString(reader.ReadString(key)));
    EXPECT_THAT(read, testing::IsSupersetOf(
                          Lines{"ZkLAN=1", "a=b=cluster", "ZKLAN=cluster", "A=B=licence.dat", "zklan=licence.dat"}));
}

TEST_F(SystemReport, EndsAtANumberThatIsStoredAsText)
{
    test::MachineKey("Server\\03.00\\Setting").Set("AccessWdb", "yes");
    EXPECT_TRUE(test::Raised([&] { Write(); }));
    EXPECT_THAT(test::FileContents(path), testing::EndsWith("[DAXO-KEY Server]\r\nZkLAN=<not found>\r\n"));
}

TEST_F(SystemReport, SaysLittleOnWindows95)
{
    Write(dxs::SystemInfo({.platform = VER_PLATFORM_WIN32_WINDOWS, .major = 4}));
    EXPECT_THAT(order, testing::Not(Contains("Permissions")));
    EXPECT_THAT(sections["UserInfo"], ElementsAre(StartsWith("Username=")));
    EXPECT_THAT(sections["Network"], ElementsAre("Message=No Information available"));
}

TEST_F(SystemReport, NoticesAWriteThatIsRefused)
{
    ReportFile report({}, path);
    report.SetSection("Topic");
    const auto lock = test::LockFile(path);
    const auto error = test::Raised([&] { report.ReportWriteString("Key", "value"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetLocation(), R"(file "report.dxc", topic [Topic], value "Key")");
}

using InstalledReport = SystemReport;

TEST_F(InstalledReport, GoesOnPastADamagedVersion)
{
    test::PutFile(test::SystemPath("ruriru64.cpl"), test::LibraryImage(test::VersionResource({5, 1, 14, 500})));
    test::PutFile(test::SystemPath("ZIDUD64.DLL"), "no version");
    test::PutFile(test::SystemPath("daxoKJni.dll"), test::LibraryImage(std::string(100, '\1')));
    Write();
    EXPECT_THAT(
        sections["DAXO-KEY Installation"],
        testing::IsSupersetOf({"RURIRU64.CPL=Version 5.01", "ZIDUD64.DLL=NOT FOUND", "daxoKJni.dll=NOT FOUND"}));
}

} // namespace
