#include "base/settings/ProfilingWinIni.h"

#include "base/settings/IniText.h"

#include "base/settings/RefusedWrite.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/Isolated.h"

#include <gmock/gmock.h>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace
{

using namespace dxs;
using namespace std::string_literals;
using testing::ElementsAre;

constexpr char kFile[] = "settings.ini";

std::string Utf16(std::wstring_view text, bool isBigEndian = false)
{
    std::string bytes;
    for (const wchar_t unit : text)
    {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += isBigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

/// Section and key.
using KeyPath = std::pair<std::string, std::string>;
/// What the system's reader gives for each key; a missing key gives kMissing.
using SystemView = std::map<KeyPath, std::string>;
constexpr char kMissing[] = "\x01missing";
constexpr std::size_t kOracleBuffer = 65536;

/// What the system's reader gives of a file: the sections that it lists, in order, and of the sections and keys asked
/// for, the lines and the values.
struct ReaderView
{
    std::vector<std::string> sections;
    std::map<std::string, std::vector<std::string>> lines;
    SystemView values;

    bool operator==(const ReaderView&) const = default;
};

/// The system's lists are runs of texts that each end with a NUL.
std::vector<std::string> SplitSystemList(const std::string& list)
{
    std::vector<std::string> items;
    for (std::size_t start = 0; start < list.size();)
    {
        const std::size_t end = std::min(list.find('\0', start), list.size());
        items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::vector<std::string> SystemNames(const char* section, const std::string& path)
{
    std::string list(kOracleBuffer, '\0');
    list.resize(::GetPrivateProfileStringA(section, nullptr, "", list.data(), kOracleBuffer, path.c_str()));
    return SplitSystemList(list);
}

/// Reads copies of two texts under names of their own, which no cache of the system has seen: of each, every section
/// and key that the system lists in either text, and the keys given.
std::array<ReaderView, 2> ReadBySystem(std::string_view bytes, std::string_view otherBytes, std::vector<KeyPath> keys)
{
    static int copies = 0;
    std::array<std::string, 2> paths;
    std::set<std::string> sections;
    for (std::size_t text = 0; text < paths.size(); ++text)
    {
        paths[text] = test::PutFile("oracle" + std::to_string(++copies) + ".ini", text == 0 ? bytes : otherBytes);
        for (const std::string& section : SystemNames(nullptr, paths[text]))
        {
            sections.insert(section);
            for (const std::string& key : SystemNames(section.c_str(), paths[text]))
                keys.emplace_back(section, key);
        }
    }
    std::ranges::transform(keys, std::inserter(sections, sections.end()), &KeyPath::first);

    std::array<ReaderView, 2> views;
    for (std::size_t text = 0; text < paths.size(); ++text)
    {
        const char* path = paths[text].c_str();
        ReaderView& view = views[text];
        view.sections = SystemNames(nullptr, path);
        for (const std::string& section : sections)
        {
            std::string lines(kOracleBuffer, '\0');
            lines.resize(::GetPrivateProfileSectionA(section.c_str(), lines.data(), kOracleBuffer, path));
            view.lines[section] = SplitSystemList(lines);
        }
        for (const auto& [section, key] : keys)
        {
            std::string value(kOracleBuffer, '\0');
            value.resize(
                ::GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing, value.data(), kOracleBuffer, path));
            view.values[{section, key}] = value;
        }
    }
    return views;
}

std::string Escaped(std::string_view bytes)
{
    std::string text;
    for (const char character : bytes)
    {
        const auto byte = static_cast<unsigned char>(character);
        text += byte >= ' ' && byte < 0x7F && byte != '\\' ? std::string(1, character) : Printf("\\x%02X", byte);
    }
    return text;
}

void PrintTo(const ReaderView& view, std::ostream* out)
{
    *out << "sections";
    for (const std::string& name : view.sections)
        *out << " [" << Escaped(name) << "]";
    for (const auto& [name, lines] : view.lines)
    {
        *out << "\n  lines of [" << Escaped(name) << "]:";
        for (const std::string& line : lines)
            *out << " \"" << Escaped(line) << "\"";
    }
    for (const auto& [path, value] : view.values)
        *out << "\n  [" << Escaped(path.first) << "] " << Escaped(path.second) << " = \"" << Escaped(value) << "\"";
}

class SettingsWinIni : public testing::Test
{
protected:
    SettingsWinIni()
    {
        store.SetFile(kFile);
        store.SetSection("A");
    }

    ProfilingWinIni store{false};
};

TEST_F(SettingsWinIni, ReadsWithinTheLimitsOfTheSystem)
{
    test::PutFile(kFile, "[a]\r\nminus=-1\r\nlong=" + std::string(600, 'x') + "\r\n[Bare]\r\n");

    EXPECT_EQ(store.GetInt("MINUS"), 4294967295);
    EXPECT_EQ(store.GetString("long"), std::string(511, 'x'));
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetUInt("missing"), 0u);
    store.SetSection("Bare");
    EXPECT_FALSE(store.HasSection());
}

TEST_F(SettingsWinIni, ListsAllKeysAndCutsAnOversizedSectionText)
{
    StringList lines;
    for (int number = 0; number < 1000; ++number)
        lines.push_back(Printf("key%03d=%032d", number, number));
    store.WriteSectionLines(lines);

    EXPECT_EQ(store.GetKeys().size(), lines.size());
    StringBase text;
    store.GetSectionText(text, ';');
    EXPECT_THAT(text.size(), testing::AllOf(testing::Gt(32700u), testing::Lt(32768u)));
}

TEST_F(SettingsWinIni, ListsSectionsOnEveryWindows)
{
    store.WriteString("k", "1");
    store.PushSection("B");
    store.PopSection();
    store.WriteString("k", "2");
    ProfilingWinIni onWin9x(true);
    onWin9x.SetFile(kFile);

    EXPECT_THAT(store.GetSections(), ElementsAre("A", "A/B"));
    EXPECT_THAT(onWin9x.GetSections(), ElementsAre("A", "A/B"));

    StringBase text;
    StringList names;
    for (int number = 0; number < 700; ++number)
    {
        names.push_back(Printf("%03d", number) + std::string(97, 'x'));
        text += "[" + names.back() + "]\r\nk=1\r\n";
    }
    test::PutFile(kFile, text);
    EXPECT_EQ(store.GetSections(), names);
}

TEST_F(SettingsWinIni, WriteSectionReplacesTheWholeSection)
{
    store.WriteString("old", "0");
    store.WriteSection("a=1;b=2", ';');

    StringBase text = "stale";
    StringList lines = {"stale"};
    store.GetSectionText(text, '|');
    store.GetSectionLines(lines);
    EXPECT_EQ(text, "a=1|b=2");
    EXPECT_THAT(lines, ElementsAre("a=1", "b=2"));
}

TEST_F(SettingsWinIni, WritesBlocksOfPlainLinesByteForByte)
{
    test::PutFile(kFile, "[Head]\r\nk=v");

    store.WriteSection("  title\r\nx = 1\r\n\0last\0"s, '\0');
    store.SetSection("B");
    store.WriteSectionLines({"---"});
    store.SetSection("C");
    store.WriteSectionLines({});

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(test::FileContents(kFile),
              "[Head]\r\nk=v\r\n[A]\r\n  title\r\nx = 1\r\n\r\nlast\r\n[B]\r\n---\r\n[C]\r\n");
}

TEST_F(SettingsWinIni, KeepsABlockOfPlainLinesThroughLaterWrites)
{
    test::PutFile(kFile, "[Head]\r\n k = v \r\n\r\n");

    store.WriteSection("  title\r\n\r\nx = 1\0"s, '\0');
    store.WriteString("new", "2");
    store.SetSection("head");
    store.WriteString("K", "w");
    store.WriteString("added", "3");
    store.SetSection("B");
    store.WriteSectionLines({"b=1"});
    store.WriteUInt("c", 2);
    store.SetSection("Head");
    store.DeleteValue("added");

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(test::FileContents(kFile),
              "[Head]\r\nk=w\r\n\r\n[A]\r\n  title\r\n\r\nx = 1\r\nnew=2\r\n[B]\r\nb=1\r\nc=2\r\n");
    EXPECT_EQ(store.GetString("k"), "w");
    store.SetSection("A");
    EXPECT_EQ(store.GetString("new"), "2");
    EXPECT_EQ(store.GetString("x"), "1");
}

TEST_F(SettingsWinIni, KeepsPlainLinesWhicheverStoreWritesTheFileNext)
{
    // As another program, or another run, left it.
    test::PutFile(kFile, "[Head]\r\n k = v \r\n");
    const auto storeOf = [](const char* section) {
        auto other = std::make_unique<ProfilingWinIni>(false);
        other->SetFile(kFile);
        other->SetSection(section);
        return other;
    };

    storeOf("Head")->WriteString("new", "1");
    store.WriteSection("  title\r\n\r\nx = 1\0"s, '\0');
    storeOf("A")->WriteString("y", "2");
    storeOf("Head")->WriteString("k", "w");

    EXPECT_EQ(test::FileContents(kFile), "[Head]\r\nk=w\r\nnew=1\r\n[A]\r\n  title\r\n\r\nx = 1\r\ny=2\r\n");
}

TEST_F(SettingsWinIni, KeepsPlainLinesThatAnotherWriterLeftInTheSameTickAndSize)
{
    const auto timeOf = [](const char* path) {
        UniqueKernelHandle file(::CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        FILETIME time{};
        EXPECT_TRUE(::GetFileTime(file.Get(), nullptr, nullptr, &time));
        return std::pair{std::move(file), time};
    };
    store.WriteString("key", "value");
    const std::string written = test::FileContents(kFile);
    const FILETIME lastWrite = timeOf(kFile).second;

    // As coarse file times on FAT or on a share show it, the file seems unchanged.
    const std::string plain = "[A]\r\nkey = val\r\n";
    ASSERT_EQ(plain.size(), written.size());
    test::PutFile(kFile, plain);
    ASSERT_TRUE(::SetFileTime(timeOf(kFile).first.Get(), nullptr, nullptr, &lastWrite));
    store.WriteString("added", "1");

    EXPECT_EQ(test::FileContents(kFile), "[A]\r\nkey = val\r\nadded=1\r\n");
}

TEST(IniText, TellsATextThatTheSystemsWriterWouldRewrite)
{
    const std::pair<std::string, bool> texts[] = {
        {"", true},
        {"[S]\r\n=w\r\nk=v\r\n=x\r\n[T]\r\n=y\r\n[B\r\n[A]]\r\n", true},
        {"[A]\r\nk=v\r\nflag\r\n;note\r\n[B]\r\nk=", true},
        {"[A]\r\n\r\nk=v\r\n", false},
        {"[A]\r\n  k=v\r\n", false},
        {"[A]\r\nk =v\r\n", false},
        {"[A]\r\nk= v\r\n", false},
        {"[A]\r\nk=v\t\r\n", false},
        {"[ A ]\r\n", false},
        {"[A] x\r\n", false},
        {"[A]\nk=v\n", false},
        {"[A]\r\nk=v\rw\r\n", false},
        {"[A]\r\nk=v\f\r\n", false},
        {"[A]\r\nk=v\v\r\n", false},
        {"[A]\r\nk=v\x1A\r\n", false},
        {"[A]\r\nk=v\0w\r\n"s, false},
        {"[A]\r\n[]\r\nm=n\r\n", false},
        {"[S]\r\n=w\r\n=x\r\n", false},
    };
    for (const auto& [text, isInSystemForm] : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(IniText(text).IsInSystemForm(), isInSystemForm);
    }
}

TEST_F(SettingsWinIni, AppendsToAUnicodeFileInItsEncoding)
{
    const auto bytes = [](std::wstring_view text) { return Utf16(text); };
    test::PutFile(kFile, bytes(L"\uFEFF[Head]\r\nk=\u0416\r\n"));

    store.WriteSectionLines({"plain"});
    store.SetSection("Head");
    store.WriteString("n", "1");

    EXPECT_EQ(test::FileContents(kFile), bytes(L"\uFEFF[Head]\r\nk=\u0416\r\nn=1\r\n[A]\r\nplain\r\n"));
}

// Each file is one that the system's writer would reformat, or one that this store cannot read exactly as the system
// does. After a write or a deletion the system reads the new value, and every other value as before; where the store
// writes itself, the other lines keep their bytes. Where neither writer can be sure of that, the change is refused and
// the file stays as it was.
TEST(SettingsWinIniHostileFiles, ChangeOnlyTheKeyWrittenAsTheSystemReadsThem)
{
    struct Case
    {
        const char* what;
        std::string file;
        const char* section;
        const char* key;
        std::optional<std::string> value; // none deletes the key
        std::optional<std::string> expected;
        /// Neither writer can be sure of it.
        bool isRefused = false;
    };
    const Case cases[] = {
        {"lone CR ends a line", "[A]\r\nk=v\rj=w\r\n", "A", "k", "new", "[A]\r\nk=new\rj=w\r\n"},
        {"lone CR, deletion", "[A]\r\n x = 1\r\nk=v\rj=w\r\n", "A", "k", std::nullopt, "[A]\r\n x = 1\r\nj=w\r\n"},
        {"UTF-8", "\xEF\xBB\xBF[A]\r\n k = v \r\n", "A", "k", "caf\xE9", "\xEF\xBB\xBF[A]\r\nk=caf\xC3\xA9\r\n"},
        {"UTF-8, new key", "\xEF\xBB\xBF[A]\r\n k = v \r\n", "A", "n", "\xE9",
         "\xEF\xBB\xBF[A]\r\n k = v \r\nn=\xC3\xA9\r\n"},
        {"UTF-16 big-endian", Utf16(L"\uFEFF[A]\r\n k = v \r\n", true), "A", "k", "w",
         Utf16(L"\uFEFF[A]\r\nk=w\r\n", true)},
        {"header without bracket, to it", "[A]\r\n x = 1\r\n[B\r\nk=v\r\n", "B", "n", "1",
         "[A]\r\n x = 1\r\n[B\r\nk=v\r\n[B]\r\nn=1\r\n"},
        {"header without bracket, before it", "[A]\r\n x = 1\r\n[B\r\nk=v\r\n", "A", "k", "new",
         "[A]\r\n x = 1\r\n[B\r\nk=new\r\n"},
        {"form feed, vertical tab, Ctrl+Z", "[A]\r\nk=v\f\r\nj=w\v\r\nz=y\x1A\r\n", "A", "n", "1",
         "[A]\r\nk=v\f\r\nj=w\v\r\nz=y\x1A\r\nn=1\r\n"},
        {"Ctrl+Z inside a line", "[A]\r\n x = 1\r\nk=v\x1Aw\r\nm=n\r\n", "A", "m", "o",
         "[A]\r\n x = 1\r\nk=v\x1Aw\r\nm=o\r\n"},
        {"NUL in a value and a name", "[A]\r\nk=v\0w\r\nj\0x=q\r\n"s, "A", "j", "r", "[A]\r\nk=v\r\nj=r\r\n"},
        {"NUL after a blank", "[S]\r\ne=P \0\r="s, "S", "FuzzKey", "v", "[S]\r\ne=P \0\r="s, true},
        {"NUL after a blank, deletion", "[S]\r\ne=P \0\r\nk=v\r\n"s, "S", "k", std::nullopt,
         "[S]\r\ne=P \0\r\nk=v\r\n"s, true},
        {"NUL that begins a name", "[S]\r\n=1\r\n\0x=2\r\n"s, "S", "k", "v", "[S]\r\n=1\r\n\0x=2\r\n"s, true},
        {"empty header", "[A]\r\nk=v\r\n[]\r\nm=n\r\n", "A", "n", "1", "[A]\r\nk=v\r\nn=1\r\n[]\r\nm=n\r\n"},
        {"two lines without a name", "[S]\r\nk=v\r\n=w\r\n=x\r\nm=n\r\n", "S", "n", "1",
         "[S]\r\nk=v\r\n=w\r\n=x\r\nm=n\r\nn=1\r\n"},
        {"lone surrogate", Utf16(L"\uFEFF[A]\r\nk=\xD800x\r\n\r\n"), "A", "n", "1",
         Utf16(L"\uFEFF[A]\r\nk=\xD800x\r\nn=1\r\n\r\n")},
        // Only the system's writer can be sure of these.
        {"broken UTF-8", "\xEF\xBB\xBF[A]\r\n k = v \r\nbad=\xFFx\r\n", "A", "k", "w", std::nullopt},
        {"odd length of UTF-16", Utf16(L"\uFEFF[A]\r\n k = v \r\n") + "Z", "A", "k", "w", std::nullopt},
        {"case of a letter outside ASCII", "[\xC9]\r\n k = v \r\n", "\xE9", "k", "w", std::nullopt},
        // The system's writer would change other values here.
        {"broken UTF-8 and an empty header", "\xEF\xBB\xBF[A]\r\nbad=\xFFx\r\n[]\r\nm=n\r\n", "A", "k", "w",
         "\xEF\xBB\xBF[A]\r\nbad=\xFFx\r\n[]\r\nm=n\r\n", true},
        {"NUL, and the bytes of a byte-order mark after a line end", "\r\n\xFF\xFEk=1\r\n[A]\r\nj=2\0\r\n"s, "A", "n",
         "1", "\r\n\xFF\xFEk=1\r\n[A]\r\nj=2\0\r\n"s, true},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        test::PutFile(kFile, row.file);
        ProfilingWinIni store(false);
        store.SetFile(kFile);
        store.SetSection(row.section);
        const auto change = [&] {
            if (row.value)
                store.WriteString(row.key, *row.value);
            else
                store.DeleteValue(row.key);
        };
        if (row.isRefused)
            EXPECT_THAT(change, test::Raises(row.value ? IDS_ERR_REG_ACCESS : IDS_ERR_PROFILE_DELETE));
        else
            change();
        ASSERT_TRUE(store.Flush());

        const std::string written = test::FileContents(kFile);
        const auto [before, after] = ReadBySystem(row.file, written, {{row.section, row.key}});
        SystemView expected = before.values;
        if (!row.isRefused)
            expected[{row.section, row.key}] = row.value.value_or(kMissing);
        EXPECT_EQ(after.values, expected);
        if (row.expected)
        {
            EXPECT_EQ(written, *row.expected);
        }
    }
}

/// The name of a line as the system lists it.
std::string NameOf(std::string_view line)
{
    return std::string(line.substr(0, line.find('=')));
}

/// One write through the store: a value, or a block of lines for the whole section.
struct Write
{
    std::string section;
    std::string key;
    std::string value;
    std::optional<StringList> block;
};

/// What the system's reader should give after the key was written into the first copy of the section.
ReaderView WithValue(ReaderView view, const Write& write)
{
    const auto isSection = [&](const std::string& name) { return EqualsNoCase(name, write.section); };
    if (std::ranges::none_of(view.sections, isSection))
        view.sections.push_back(write.section);
    for (auto& [name, lines] : view.lines)
    {
        if (!isSection(name))
            continue;
        const auto line =
            std::ranges::find_if(lines, [&](const std::string& text) { return EqualsNoCase(NameOf(text), write.key); });
        if (line == lines.end())
            lines.push_back(write.key + "=" + write.value);
        else
            *line = NameOf(*line) + "=" + write.value;
    }
    for (auto& [path, value] : view.values)
    {
        if (isSection(path.first) && EqualsNoCase(path.second, write.key))
            value = write.value;
    }
    return view;
}

/// What the system's reader should give after the section was replaced by the block, each line of which it reads as
/// it is. Whether it then lists a section without lines does not count.
ReaderView WithBlock(ReaderView view, const Write& write)
{
    const auto isSection = [&](const std::string& name) { return EqualsNoCase(name, write.section); };
    std::erase_if(view.sections, isSection);
    for (auto& [name, lines] : view.lines)
    {
        if (isSection(name))
            lines.assign(write.block->begin(), write.block->end());
    }
    for (auto& [path, value] : view.values)
    {
        if (!isSection(path.first))
            continue;
        const auto line = std::ranges::find_if(*write.block, [&](const StringBase& text) {
            return text.find('=') != text.npos && EqualsNoCase(NameOf(text), path.second);
        });
        value = line == write.block->end() ? kMissing : line->substr(line->find('=') + 1);
    }
    return view;
}

/// Writes through the store into a file of the bytes, and checks what the system's reader then gives: what was
/// written, and every other line and value as before. A write that raises must leave the file as it was. Returns the
/// file's bytes after the write, or none where it raised.
std::optional<std::string> WriteAndCheck(const std::string& path, const std::string& bytes, const Write& write)
{
    test::PutFile(path, bytes);
    ProfilingWinIni store(false);
    store.SetFile(path);
    store.SetSection(write.section);
    const bool isRaised = test::Raised([&] {
                              if (write.block)
                                  store.WriteSectionLines(*write.block);
                              else
                                  store.WriteString(write.key, write.value);
                          }).has_value();
    EXPECT_TRUE(store.Flush());
    const std::string written = test::FileContents(path);

    std::vector<KeyPath> asked;
    if (!write.block)
        asked.emplace_back(write.section, write.key);
    for (const StringBase& line : write.block.value_or(StringList()))
    {
        if (line.find('=') != line.npos)
            asked.emplace_back(write.section, NameOf(line));
    }
    auto [before, after] = ReadBySystem(bytes, written, asked);
    if (isRaised)
    {
        EXPECT_EQ(written, bytes);
        return std::nullopt;
    }
    if (write.block)
    {
        std::erase_if(after.sections, [&](const std::string& name) { return EqualsNoCase(name, write.section); });
        EXPECT_EQ(after, WithBlock(before, write));
    }
    else
    {
        EXPECT_EQ(after, WithValue(before, write));
    }
    return written;
}

// The system reads the first copy of a section alone, however the next is spelt.
TEST(SettingsWinIniHostileFiles, ReplaceTheFirstCopyOfASectionHeldTwice)
{
    const std::pair<std::string, std::string> cases[] = {
        {"[A]\r\nk=1\r\n[a]\r\nj=2\r\n", "[A]\r\nplain\r\nx=1\r\n[a]\r\nj=2\r\n"},
        {"[A]\r\n k = 1 \r\n\r\n[ A ]\r\nj=2\r\n[B]\r\nm=3", "[A]\r\nplain\r\nx=1\r\n[ A ]\r\nj=2\r\n[B]\r\nm=3"},
        {" [a] \r\nk=1\r\n[A]x\r\nj=2\r\n[\tA\t] y\r\n", " [a] \r\nplain\r\nx=1\r\n[A]x\r\nj=2\r\n[\tA\t] y\r\n"},
    };
    for (const auto& [file, expected] : cases)
    {
        SCOPED_TRACE(Escaped(file));
        EXPECT_EQ(WriteAndCheck(kFile, file, {.section = "A", .block = StringList{"plain", "x=1"}}), expected);
    }
}

/// A small file of random pieces, each ended by a random line end or by none, in ANSI or now and then in UTF-16 of
/// either byte order.
std::string RandomIniFile(std::mt19937& random)
{
    using namespace std::string_view_literals;
    constexpr std::string_view kPieces[] = {
        "[S]",    "[s]",         "[ S ]", "[S]x", "[T]", "[]",      "[S",           "[S\0]"sv,  "k=1",        " k = 2 ",
        "K=3",    "FuzzKey=old", "e=P ",  "=4",   "=",   "k\0=1"sv, "k=1\0x"sv,     "\0j=5"sv,  "\f\x1A k=6", "\xC9=7",
        "j=\xC9", "plain",       ";note", "",     " ",   "\x0B",    "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    constexpr std::string_view kEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r", "\0"sv, ""};
    constexpr unsigned kMostPieces = 8;
    constexpr unsigned kOneIn = 8;

    const auto below = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::string text = below(kOneIn) == 0 ? "\xEF\xBB\xBF" : "";
    for (std::size_t piece = 0, pieces = 1 + below(kMostPieces); piece < pieces; ++piece)
        text.append(kPieces[below(std::size(kPieces))]).append(kEnds[below(std::size(kEnds))]);
    if (below(kOneIn) != 0)
        return text;
    const bool isBigEndian = below(2) == 0;
    std::string utf16 = isBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char character : text)
        utf16 += isBigEndian ? std::string{'\0', character} : std::string{character, '\0'};
    return utf16;
}

// So that the next shape that the store does not write as the system reads it is found by a test.
TEST(SettingsWinIniRandomFiles, AreReadAfterEachWriteAsWrittenOrStayAsTheyWere)
{
    constexpr unsigned kSeed = 26;
    constexpr int kFiles = 500;
    constexpr const char* kSections[] = {"S", "T"};
    constexpr const char* kKeys[] = {"k", "FuzzKey", "j"};
    const StringList blocks[] = {{"plain", "x=1"}, {"x=1", "y=2"}, {}};

    std::mt19937 random(kSeed);
    int refused = 0;
    for (int round = 0; round < kFiles && !testing::Test::HasFailure(); ++round)
    {
        const std::string bytes = RandomIniFile(random);
        const std::string section = kSections[random() % std::size(kSections)];
        const Write value{.section = section, .key = kKeys[random() % std::size(kKeys)], .value = "v"};
        const Write block{.section = section, .block = blocks[random() % std::size(blocks)]};
        for (const Write& write : {value, block})
        {
            SCOPED_TRACE(testing::Message()
                         << "seed " << kSeed << ", file " << round << " \"" << Escaped(bytes) << "\", in " << section
                         << " " << (write.block ? Printf("%zu lines", write.block->size()) : write.key));
            refused += !WriteAndCheck(Printf("random%d.ini", round), bytes, write);
        }
    }
    // Each file takes a value and a block. Most of them must go through, or this would test little.
    constexpr int kWrites = 2 * kFiles;
    EXPECT_LT(refused, kWrites / 2);
}

// Only this store keeps the lines without an equals sign, and it cannot be sure of these files.
TEST(SettingsWinIniHostileFiles, RefuseABlockOfPlainLinesThatOnlyTheSystemsWriterCouldWrite)
{
    const std::pair<std::string, std::string> cases[] = {
        {"[A]\r\nk=v\0w\r\n"s, "A"},
        {"\xEF\xBB\xBF[A]\r\n k = v \r\nbad=\xFFx\r\n", "A"},
        {"[\xC9]\r\n k = v \r\n", "\xE9"},
    };
    for (const auto& [file, section] : cases)
    {
        SCOPED_TRACE(Escaped(file));
        EXPECT_EQ(WriteAndCheck(kFile, file, {.section = section, .block = StringList{"plain", "x=1"}}), std::nullopt);
    }
}

TEST_F(SettingsWinIni, ListsTheKeysAfterAKeyWithoutName)
{
    test::PutFile(kFile, "[A]\r\nk=v\r\n=w\r\nm=n\r\n");

    EXPECT_THAT(store.GetKeys(), ElementsAre("k", "", "m"));
}

TEST_F(SettingsWinIni, ReportsARefusalWithItsReasonAndLosesNothing)
{
    store.WriteString("k", "v");
    const auto lock = test::LockFile(kFile, FILE_SHARE_READ | FILE_SHARE_DELETE);

    const auto error = test::Raised<RefusedWrite>([&] { store.WriteUInt("k", 1); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetSystemError(), DWORD{ERROR_SHARING_VIOLATION});
    EXPECT_THAT([&] { store.WriteString("k", "w"); }, test::Raises(IDS_ERR_REG_ACCESS, "k", test::TempPath(kFile)));
    EXPECT_THAT([&] { store.DeleteValue("k"); }, test::Raises(IDS_ERR_PROFILE_DELETE));
    EXPECT_THAT([&] { store.WriteSectionLines({"plain"}); },
                test::Raises(IDS_ERR_REG_ACCESS, "A", test::TempPath(kFile)));
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(SettingsWinIni, ReportsABlockThatCannotBeAppended)
{
    // This lock lets the system's functions write, but not a writer that wants the file to itself.
    store.WriteString("k", "v");
    const UniqueKernelHandle otherWriter(::CreateFileA(kFile, GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                       OPEN_EXISTING, 0, nullptr));

    store.SetSection("B");
    EXPECT_THAT([&] { store.WriteSectionLines({"plain"}); }, test::Raises(IDS_ERR_REG_ACCESS));
}

} // namespace
