#include "base/settings/Profiling.h"

#include "base/FileString.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/RegistryValues.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace
{

using namespace dxs;
using testing::ElementsAre;
using testing::Pair;

class Settings : public testing::Test
{
protected:
    void Select(ProfilingMode mode)
    {
        settings.SetMode(mode);
        settings.SetProduct("DAXO-KEY");
        settings.SetApplication("App");
        settings.SetSection("Main");
    }

    Profiling settings{ProfilingType::MachineRegistry};
    const test::Key user = test::UserKey(R"(App\CurrentVersion\Main)");
    const test::Key machine = test::MachineKey(R"(App\CurrentVersion\Main)");
};

TEST_F(Settings, ModeDecidesWhereValuesAreReadAndWritten)
{
    user.Set("Both", "user");
    machine.Set("Both", "machine").Set("Shared", 5);
    settings.SetWriteDefaults(false);

    const struct
    {
        ProfilingMode mode;
        const char* both;
        std::uint64_t shared;
        bool writesUser;
        bool writesMachine;
    } cases[] = {
        {ProfilingMode::UserAndMachine, "user", 5, true, false},
        {ProfilingMode::Machine, "machine", 5, false, true},
        {ProfilingMode::User, "user", 9, true, false},
        {ProfilingMode::None, "default", 9, false, false},
    };
    for (const auto& expected : cases)
    {
        const std::string key = "Mode" + std::to_string(static_cast<int>(expected.mode));
        SCOPED_TRACE(key);
        Select(expected.mode);
        EXPECT_EQ(settings.GetString("Both", "default"), expected.both);
        EXPECT_EQ(settings.GetUInt("Shared", 9), expected.shared);

        settings.WriteUInt(key, 1);
        EXPECT_EQ(user.Number(key).has_value(), expected.writesUser);
        EXPECT_EQ(machine.Number(key).has_value(), expected.writesMachine);
    }
    EXPECT_TRUE(user.Value("Shared").IsAbsent());
}

TEST_F(Settings, WritesMissingDefaultsToThePrimaryStoreEvenWhenOutOfRange)
{
    machine.Set("Limit", 10);
    Select(ProfilingMode::UserAndMachine);

    EXPECT_EQ(settings.GetString("Text", "abc"), "abc");
    EXPECT_EQ(settings.GetUIntInRange("Limit", 0, 10), 10u);
    EXPECT_THAT([&] { settings.GetUIntInRange("Number", 20, 10); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("value 20 out of range")));
    EXPECT_THAT([&] { settings.GetUIntRequired("Missing"); }, test::Raises(IDS_ERR_ITEM_NOT_FOUND));

    EXPECT_THAT(user.Dump(), ElementsAre(Pair("Number", "dword:20"), Pair("Text", "abc")));
    EXPECT_THAT(machine.Dump(), ElementsAre(Pair("Limit", "dword:10")));
}

TEST_F(Settings, NeitherMergesNamesNorFallsBackInReadString)
{
    machine.Set("OfMachine", "1");
    (machine / "Sub").Create();
    Select(ProfilingMode::UserAndMachine);

    EXPECT_THAT(settings.GetKeys(), ElementsAre("OfMachine"));
    user.Set("OfUser", "2");
    EXPECT_THAT(settings.GetKeys(), ElementsAre("OfUser"));
    EXPECT_THAT(settings.GetSections(), ElementsAre("Sub"));
    EXPECT_EQ(settings.ReadString("OfUser"), "2");
    EXPECT_THAT([&] { settings.ReadString("OfMachine"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
}

TEST_F(Settings, ShorterListRemovesStaleItemsFromEitherStoreUpToTheGap)
{
    user.Set("Item1", "u1").Set("Item2", "u2").Set("Item4", "u4").Set("Item6", "u6");
    machine.Set("Item1", "m1").Set("Item3", "m3").Set("Item4", "m4");
    Select(ProfilingMode::UserAndMachine);
    EXPECT_THAT(settings.GetStringList("Item"), ElementsAre("u1", "u2", "m3", "u4"));

    settings.WriteStringList("Item", {"new"});

    EXPECT_THAT(user.Dump(), ElementsAre(Pair("Item1", "new"), Pair("Item6", "u6")));
    EXPECT_THAT(machine.Dump(), ElementsAre(Pair("Item1", "m1")));
    EXPECT_THAT([&] { settings.DeleteValue("Item2"); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
}

TEST_F(Settings, WriteAsTextReplacesANumberInThePrimaryStoreOnly)
{
    user.Set("Key", 1);
    machine.Set("Key", 2);
    Select(ProfilingMode::UserAndMachine);

    settings.WriteAsText("Key", "3,4");

    EXPECT_EQ(user.Text("Key"), "3,4");
    EXPECT_EQ(machine.Number("Key"), 2u);
}

TEST_F(Settings, UserWithoutWriteRightsReadsEverythingAndBreaksNothing)
{
    machine.Set("Name", "outer");
    (machine / "Sub").Set("Name", "inner");
    test::MachineKey().MakeReadOnly();
    const auto before = machine.Dump();

    Select(ProfilingMode::Machine);
    EXPECT_TRUE(settings.HasSection());
    EXPECT_FALSE(settings.IsWritable());
    {
        const ScopedSection sub(settings, "Sub");
        EXPECT_EQ(settings.GetString("Name", ""), "inner");
        EXPECT_EQ(settings.GetUInt("Missing", 3), 3u);
    }
    settings.WriteString("Name", "changed");
    EXPECT_EQ(settings.GetString("Name", ""), "outer");
    EXPECT_THAT([&] { settings.DeleteSection(); }, test::Raises(IDS_ERR_ITEM_BAD_DATA));
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(machine.Dump(), before);

    Select(ProfilingMode::UserAndMachine);
    EXPECT_TRUE(settings.IsWritable());
}

TEST_F(Settings, ScopedSectionSurvivesAChangeOfLocation)
{
    Select(ProfilingMode::User);
    {
        const ScopedSection sub(settings, "Sub");
        Select(ProfilingMode::User);
    }
    settings.WriteString("Key", "text");
    EXPECT_EQ(user.Text("Key"), "text");
}

TEST(SettingsFacade, SetFileSelectsAStoreWhenThereIsNone)
{
    Profiling settings;
    EXPECT_EQ(settings.GetSection(), "");

    settings.SetFile("a.ini");
    settings.SetSection("A");
    settings.WriteSectionLines({"k=v"});

    EXPECT_EQ(settings.GetSection(), "A");
    EXPECT_EQ(test::FileContents("a.ini"), "[A]\r\nk=v\r\n");
}

TEST(SettingsFacade, RefusedTextLeavesTheOldValue)
{
    Profiling settings(ProfilingType::Xml);
    settings.SetFile("a.xml");
    settings.WriteUInt("Key", 1);

    EXPECT_THAT([&] { settings.WriteAsText("Key", "\x01"); }, test::Raises(IDS_ERR_REG_BAD_DATA));

    EXPECT_EQ(settings.ReadString("Key"), "1");
}

TEST(SettingsFacade, FlushFailsWhenAnySelectedStoreCannotSave)
{
    Profiling settings(ProfilingType::Xml);
    settings.SetMode(ProfilingMode::User);
    settings.SetFile(test::PutFile("user.xml"));
    settings.WriteString("Key", "user");
    settings.SetMode(ProfilingMode::Machine);
    settings.SetFile("machine.xml");
    settings.WriteString("Key", "machine");
    settings.SetMode(ProfilingMode::UserAndMachine);
    {
        const auto lock = test::LockFile("user.xml");
        EXPECT_FALSE(settings.Flush());
        EXPECT_TRUE(test::Exists("machine.xml"));
    }
    EXPECT_TRUE(settings.Flush());
}

TEST(SettingsFacade, OneFileForBothStoresKeepsWhatWasWritten)
{
    // With a copy of the file for each root, a copy that was changed would be written back over the other's changes:
    // the application changes both copies of an XML file (an INI file keeps no names), and the other mode's deletion
    // the machine's copy. A store that changed nothing writes nothing, so the first row shows only that the one file
    // keeps the value; the shorter list, whose tail both copies would lose alike, that a deletion reaches it.
    const struct
    {
        const char* name;
        void (*edit)(Profiling&);
        StringList keys;
    } edits[] = {
        {"new value", [](Profiling& settings) { settings.WriteString("New", "2"); }, {"L1", "L2", "New"}},
        {"application",
         [](Profiling& settings) {
             settings.SetApplication("App");
             settings.WriteString("New", "2");
         },
         {"L1", "L2", "New"}},
        {"shorter list", [](Profiling& settings) { settings.WriteStringList("L", {"1"}); }, {"L1"}},
        {"other mode",
         [](Profiling& settings) {
             settings.WriteString("New", "2");
             settings.SetMode(ProfilingMode::Machine);
             settings.DeleteValue("L2");
         },
         {"L1", "New"}},
    };
    const std::pair<ProfilingType, const char*> files[] = {
        {ProfilingType::Xml, "<settings><S><L1>1</L1><L2>1</L2></S></settings>"},
        {ProfilingType::Ini, "[S]\r\nL1=1\r\nL2=1\r\n"},
    };
    for (const auto& [type, contents] : files)
    {
        for (const auto& [name, edit, keys] : edits)
        {
            SCOPED_TRACE(name);
            SCOPED_TRACE(contents);
            Profiling settings(type);
            settings.SetMode(ProfilingMode::UserAndMachine);
            settings.SetFile(test::PutFile("both", contents));
            settings.SetSection("S");
            edit(settings);
            ASSERT_TRUE(settings.Flush());

            Profiling reread(type);
            reread.SetFile("both");
            reread.SetSection("S");
            EXPECT_EQ(reread.GetKeys(), keys);
        }
    }
}

TEST(SettingsFacade, SetFileForOneStoreLeavesTheOtherWithTheFileTheyShared)
{
    Profiling settings(ProfilingType::Xml);
    settings.SetMode(ProfilingMode::UserAndMachine);
    settings.SetFile("shared.xml");
    settings.SetSection("S");
    settings.WriteString("Shared", "1");
    settings.SetMode(ProfilingMode::User);
    settings.SetFile("user.xml");
    settings.WriteString("Own", "2");
    settings.SetMode(ProfilingMode::UserAndMachine);
    ASSERT_TRUE(settings.Flush());

    for (const auto& [file, key] : {std::pair{"shared.xml", "Shared"}, std::pair{"user.xml", "Own"}})
    {
        Profiling reread(ProfilingType::Xml);
        reread.SetFile(file);
        reread.SetSection("S");
        EXPECT_EQ(reread.GetKeys(), StringList{key}) << file;
    }
}

TEST(SettingsFacade, EachRootKeepsItsSectionThroughSharingAndParting)
{
    for (const ProfilingMode parting : {ProfilingMode::User, ProfilingMode::Machine})
    {
        SCOPED_TRACE(static_cast<int>(parting));
        Profiling settings(ProfilingType::Ini);
        settings.SetFile("machine.ini");
        settings.SetSection("M");
        settings.PushSection("Sub");
        settings.SetMode(ProfilingMode::User);
        settings.SetSection("U");
        settings.SetMode(ProfilingMode::UserAndMachine);
        settings.SetFile(test::PutFile("both.ini"));
        settings.SetMode(parting);
        settings.SetFile(test::PutFile("parted.ini"));
        for (const ProfilingMode root : {ProfilingMode::User, ProfilingMode::Machine})
        {
            settings.SetMode(root);
            settings.WriteString("Key", "1");
            ASSERT_TRUE(settings.Flush());
        }

        const bool userParts = parting == ProfilingMode::User;
        for (const auto& [file, section] :
             {std::pair{"parted.ini", userParts ? "U" : "M/Sub"}, std::pair{"both.ini", userParts ? "M/Sub" : "U"}})
        {
            Profiling reread(ProfilingType::Ini);
            reread.SetFile(file);
            reread.SetSection(section);
            EXPECT_EQ(reread.GetKeys(), StringList{"Key"}) << file;
        }
    }
}

/// Where a write of the steps below must land: a value of a section, or of its subsection, in one of the files.
struct Landing
{
    const char* file;
    const char* section;
    const char* subsection;
    const char* key;
    const char* value;
};

/// The value as the system reads an INI file, and as a store of its own reads an XML file; "-" when it is missing.
std::string ReadBack(ProfilingType type, const std::string& file, const Landing& landing)
{
    constexpr char kMissing[] = "-";
    const std::string path = FileString(file).GetFullPath();
    if (type == ProfilingType::Xml)
    {
        Profiling reread(type);
        reread.SetFile(path);
        reread.SetSection(landing.section);
        if (*landing.subsection)
            reread.PushSection(landing.subsection);
        return reread.HasValue(landing.key) ? reread.ReadString(landing.key) : kMissing;
    }
    std::string section = landing.section;
    if (*landing.subsection)
        section += std::string("/") + landing.subsection;
    std::array<char, MAX_PATH> value{};
    ::GetPrivateProfileStringA(section.c_str(), landing.key, kMissing, value.data(), value.size(), path.c_str());
    return value.data();
}

/// The full path of an existing file or folder by its short name, as the system gives it.
std::string ShortName(const std::string& path)
{
    std::array<char, MAX_PATH> shortName{};
    const DWORD length =
        ::GetShortPathNameA(FileString(path).GetFullPath().c_str(), shortName.data(), shortName.size());
    if (length == 0 || length >= shortName.size())
        throw std::runtime_error("no short name for " + path);
    return shortName.data();
}

/// The full path in the form that the system takes as it stands.
std::string Verbatim(const std::string& path)
{
    return R"(\\?\)" + FileString(path).GetFullPath();
}

TEST(SettingsFacade, EachRootKeepsItsSectionAndWritesWhereverItsFileIsHeld)
{
    // Both roots given one file share one store, which has one current section: what one root selects must not move
    // the other. And a file must be held only once, however it is named: of two copies, the last written would win.
    using FileName = std::function<std::string(const char*)>;
    const struct
    {
        const char* name;
        void (*steps)(Profiling&, const FileName&);
        std::vector<Landing> landings;
    } cases[] = {
        {"a section selected for one root",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(file("both"));
             settings.SetSection("A");
             settings.SetMode(ProfilingMode::Machine);
             settings.SetSection("B");
             settings.WriteString("k", "machine");
             settings.SetMode(ProfilingMode::User);
             settings.WriteString("k", "user");
         },
         {{"both", "A", "", "k", "user"}, {"both", "B", "", "k", "machine"}}},
        {"a subsection entered by one root",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(file("both"));
             settings.SetSection("A");
             settings.SetMode(ProfilingMode::User);
             settings.PushSection("Sub");
             settings.WriteString("k", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.WriteString("k", "machine");
         },
         {{"both", "A", "Sub", "k", "user"}, {"both", "A", "", "k", "machine"}}},
        {"a subsection left by one root",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(file("both"));
             settings.SetSection("A");
             settings.PushSection("Sub");
             settings.SetMode(ProfilingMode::Machine);
             settings.PopSection();
             settings.SetMode(ProfilingMode::User);
             settings.WriteString("k", "user");
         },
         {{"both", "A", "Sub", "k", "user"}}},
        {"sections selected before the file",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::Machine);
             settings.SetSection("M");
             settings.SetMode(ProfilingMode::User);
             settings.SetSection("U");
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(file("both"));
             settings.SetMode(ProfilingMode::Machine);
             settings.WriteString("k", "machine");
             settings.SetMode(ProfilingMode::User);
             settings.WriteString("k", "user");
         },
         {{"both", "U", "", "k", "user"}, {"both", "M", "", "k", "machine"}}},
        {"one file given to each root on its own",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::User);
             settings.SetFile(file("one"));
             settings.SetSection("U");
             settings.WriteString("k", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.SetFile(ToUpper(file("one")));
             settings.SetSection("M");
             settings.WriteString("k", "machine");
         },
         {{"one", "U", "", "k", "user"}, {"one", "M", "", "k", "machine"}}},
        {"a root that comes back to the file",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(file("both"));
             settings.SetSection("A");
             settings.SetMode(ProfilingMode::User);
             settings.SetFile(file("own"));
             settings.SetFile("sub\\..\\" + file("both"));
             settings.WriteString("u", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.WriteString("m", "machine");
         },
         {{"both", "A", "", "u", "user"}, {"both", "A", "", "m", "machine"}}},
        {"a root that parts",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(file("both"));
             settings.SetSection("A");
             settings.SetMode(ProfilingMode::Machine);
             settings.SetSection("B");
             settings.SetMode(ProfilingMode::User);
             settings.SetFile(file("own"));
             settings.WriteString("k", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.WriteString("k", "machine");
         },
         {{"own", "A", "", "k", "user"}, {"both", "B", "", "k", "machine"}, {"both", "A", "", "k", "-"}}},
        {"the short name of a file that the other root holds",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::User);
             settings.SetFile(test::PutFile(file("LongSettingsName")));
             settings.SetSection("U");
             settings.WriteString("k", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.SetFile(ShortName(file("LongSettingsName")));
             settings.SetSection("M");
             settings.WriteString("k", "machine");
         },
         {{"LongSettingsName", "U", "", "k", "user"}, {"LongSettingsName", "M", "", "k", "machine"}}},
        {"the verbatim path of a file that the other root holds",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::Machine);
             settings.SetFile(test::PutFile(file("one")));
             settings.SetSection("M");
             settings.WriteString("k", "machine");
             settings.SetMode(ProfilingMode::User);
             settings.SetFile(Verbatim(file("one")));
             settings.SetSection("U");
             settings.WriteString("k", "user");
         },
         {{"one", "U", "", "k", "user"}, {"one", "M", "", "k", "machine"}}},
        {"a shared file that one root names by its short name",
         [](Profiling& settings, const FileName& file) {
             settings.SetMode(ProfilingMode::UserAndMachine);
             settings.SetFile(test::PutFile(file("LongSettingsName")));
             settings.SetSection("A");
             settings.SetMode(ProfilingMode::User);
             settings.SetFile(ShortName(file("LongSettingsName")));
             settings.WriteString("u", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.WriteString("m", "machine");
         },
         {{"LongSettingsName", "A", "", "u", "user"}, {"LongSettingsName", "A", "", "m", "machine"}}},
        {"a file not made yet, named in other forms",
         [](Profiling& settings, const FileName& file) {
             const std::string name = file("LongFolderName\\new");
             const std::size_t separator = name.rfind('\\');
             test::PutFile(name.substr(0, separator) + "\\other");
             settings.SetMode(ProfilingMode::User);
             settings.SetFile("./" + name + ".");
             settings.SetSection("U");
             settings.WriteString("k", "user");
             settings.SetMode(ProfilingMode::Machine);
             settings.SetFile(Verbatim(ShortName(name.substr(0, separator)) + name.substr(separator)));
             settings.SetSection("M");
             settings.WriteString("k", "machine");
         },
         {{"LongFolderName\\new", "U", "", "k", "user"}, {"LongFolderName\\new", "M", "", "k", "machine"}}},
    };
    const std::pair<ProfilingType, const char*> backEnds[] = {
        {ProfilingType::WinIni, "WinIni"}, {ProfilingType::Ini, "Ini"}, {ProfilingType::Xml, "Xml"}};
    for (const auto& [type, typeName] : backEnds)
    {
        int row = 0;
        for (const auto& [name, steps, landings] : cases)
        {
            SCOPED_TRACE(name);
            SCOPED_TRACE(typeName);
            const FileName file = [&, prefix = typeName + std::string("-") + std::to_string(++row) +
                                               "-"](const char* part) { return prefix + part + ".dat"; };
            Profiling settings(type);
            steps(settings, file);
            settings.SetMode(ProfilingMode::UserAndMachine);
            ASSERT_TRUE(settings.Flush());

            for (const Landing& landing : landings)
                EXPECT_EQ(ReadBack(type, file(landing.file), landing), landing.value)
                    << landing.file << " " << landing.section << "/" << landing.subsection << " " << landing.key;
        }
    }
}

/// What the system tells an existing file or folder by, or nothing.
std::optional<std::array<DWORD, 3>> IdentityOf(const std::string& path)
{
    const UniqueKernelHandle file(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    return std::array{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

TEST(SettingsFacade, FilesOnVolumesWithoutIdentitiesAreToldApartByName)
{
    // Wine gives the roots of file systems without a volume serial one identity, volume 0 and index 1; Windows too
    // has volumes without a serial or a real index. Only the names tell such files apart.
    const std::string userFolder = R"(Z:\dev\shm\)";
    const std::string machineFolder = R"(Z:\proc\)";
    const auto identity = IdentityOf(userFolder);
    if (!identity || (*identity)[0] != 0 || IdentityOf(machineFolder) != identity)
        GTEST_SKIP() << "no two folders here that the system gives one identity without a volume serial";

    // Neither file is made yet, so that each path leads to the root of its file system.
    const std::string name = "settings-" + std::to_string(::GetCurrentProcessId()) + ".ini";
    const std::string userFile = userFolder + name;
    const std::string machineFile = machineFolder + name;
    Profiling settings(ProfilingType::WinIni);
    settings.SetMode(ProfilingMode::User);
    settings.SetFile(userFile);
    settings.SetMode(ProfilingMode::Machine);
    settings.SetFile(machineFile);
    settings.SetSection("M");
    EXPECT_THAT([&] { settings.WriteString("k", "machine"); }, test::Raises(IDS_ERR_REG_ACCESS, "k", machineFile));
    settings.SetMode(ProfilingMode::User);
    settings.SetSection("U");
    settings.WriteString("k", "user");
    ASSERT_TRUE(settings.Flush());

    for (const Landing& landing : {Landing{"", "U", "", "k", "user"}, Landing{"", "M", "", "k", "-"}})
        EXPECT_EQ(ReadBack(ProfilingType::WinIni, userFile, landing), landing.value) << landing.section;
    ::DeleteFileA(userFile.c_str());
}

TEST(SettingsFacade, CurrentStoreEndsWithItsOwnerOnly)
{
    {
        Profiling main;
        main.MakeCurrent();
        {
            const Profiling other;
        }
        EXPECT_EQ(Profiling::Current(), &main);
    }
    EXPECT_EQ(Profiling::Current(), nullptr);
}

} // namespace
