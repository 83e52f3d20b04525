#include "keyaccess/Setting.h"

#include "base/Exception.h"
#include "support/Files.h"
#include "support/RegistryValues.h"
#include "support/SettingKeys.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>

namespace
{

using zks::Setting;
using zks::SettingType;

class SettingNumbers : public testing::Test
{
protected:
    SettingNumbers()
    {
        settings.SetMode(dxs::ProfilingMode::UserAndMachine);
        settings.SetProduct("DAXO-KEY");
        settings.SetVersion(3, 0);
    }

    static constexpr Setting kSwitch{SettingsCategory::General, "Switch", SettingType::Number, 1, 1, 0};
    static constexpr Setting kStrict{SettingsCategory::General, "Strict", SettingType::Number, 7, 9};

    dxs::Profiling settings{dxs::ProfilingType::MachineRegistry};
    const SettingsSection section{settings, SettingsCategory::General};
    test::Key key = test::MachineKey(R"(General\CurrentVersion)");
};

TEST_F(SettingNumbers, AMissingNumberIsItsDefaultAndStoredOnlyWhereTheRowSaysSo)
{
    EXPECT_EQ(zks::ReadNumber(section, kStrict), 7u);
    EXPECT_EQ(key.Number("Strict"), 7u);

    Setting unstored = kStrict;
    unstored.name = "Unstored";
    unstored.storesDefault = false;
    EXPECT_EQ(zks::ReadNumber(section, unstored), 7u);
    EXPECT_FALSE(key.Value("Unstored").AsNumber());
}

TEST_F(SettingNumbers, AnUnreadableNumberGivesTheFallbackOrTheStoresError)
{
    const struct
    {
        DWORD type;
        ByteView data;
    } spoiled[] = {
        {REG_DWORD, BytesOf(DWORD{10})},
        {REG_BINARY, TextBytes("\xFF\xFE")},
        {REG_SZ, TextBytes("many")},
    };
    for (const auto& [type, data] : spoiled)
    {
        SCOPED_TRACE(type);
        key.Set("Switch", type, data).Set("Strict", type, data);
        EXPECT_EQ(zks::ReadNumber(section, kSwitch), 0u);
        EXPECT_THROW(zks::ReadNumber(section, kStrict), dxs::Exception);
    }

    key.Set("Strict", 9);
    EXPECT_EQ(zks::ReadNumber(section, kStrict), 9u);
    zks::WriteNumber(section, kStrict, 3);
    EXPECT_EQ(key.Number("Strict"), 3u);
}

TEST_F(SettingNumbers, ATextIsNoneWhenItIsMissingOrCannotBeRead)
{
    const Setting text{SettingsCategory::General, "Text", SettingType::Text};
    EXPECT_EQ(zks::TryReadText(section, text), std::nullopt);
    key.Set("Text", REG_BINARY, TextBytes("\xFF\xFE"));
    EXPECT_EQ(zks::TryReadText(section, text), std::nullopt);
    key.Set("Text", "stored");
    EXPECT_EQ(zks::TryReadText(section, text), "stored");
}

TEST_F(SettingNumbers, AWrittenTextKeepsANumberAStoredNumberUnlessItIsWrittenAsText)
{
    const Setting text{SettingsCategory::General, "Text", SettingType::Text};
    zks::WriteText(section, text, "written");
    EXPECT_EQ(key.Text("Text"), "written");

    key.Set("Text", 5);
    zks::WriteText(section, text, "12");
    EXPECT_EQ(key.Number("Text"), 12u);
    zks::WriteText(section, text, "12", zks::OverNumber::AsText);
    EXPECT_EQ(key.Text("Text"), "12");
}

/// The names under which docs/settings.md lists a setting; none for a list of any names.
std::set<std::string> DocumentedNames(const Setting& setting)
{
    switch (setting.type)
    {
    case SettingType::NumberedTexts:
        return {setting.name + std::string("1")};
    case SettingType::CodedTexts:
        return {zks::setting::kServedFileEntry};
    case SettingType::NamedTexts:
    case SettingType::NamedNumbers:
        return {};
    default:
        return {setting.name};
    }
}

/// What docs/settings.md says of one value.
struct DocumentedValue
{
    std::string form;  ///< "number" or "text", or empty where a row gives several.
    std::string store; ///< Of the machine (M) or the user (U), as in "U, else M".
    std::optional<std::uint64_t> defaultNumber{};
};

/// The registry table of docs/settings.md, by key and by each quoted name. A row without a key continues the one
/// above.
std::map<std::string, std::map<std::string, DocumentedValue>> ReadDocumentedKeys()
{
    std::istringstream text(test::FileContents("Z:" SOURCE_FOLDER "/docs/settings.md"));
    const std::regex row(R"(^\| *(`([^`]*)`)? *\| *([^|]*) \| *([^|]*) \| *(number|text)?([^|]*)\|$)");
    const std::regex quoted("`([^`]*)`");
    const std::regex defaultNumber("default (0x[0-9A-F]+|[0-9]+)");
    std::map<std::string, std::map<std::string, DocumentedValue>> keys;
    std::string key;
    for (std::string line; std::getline(text, line);)
    {
        std::smatch match;
        if (!std::regex_match(line, match, row))
            continue;
        if (match[1].matched)
            key = match[2];
        if (key.empty())
            continue;
        DocumentedValue value{.form = match[6].str().find(';') == std::string::npos ? match[5].str() : "",
                              .store = match[3]};
        const std::string rest = match[6];
        if (std::smatch found; std::regex_search(rest, found, defaultNumber))
            value.defaultNumber = std::stoull(found[1], nullptr, 0);
        const std::string names = match[4];
        auto& documented = keys[key];
        for (std::sregex_iterator name(names.begin(), names.end(), quoted), end; name != end; ++name)
            documented[(*name)[1]] = value;
    }
    return keys;
}

/// The letter of the store that a category reads first and writes.
std::string PrimaryStoreOf(const Setting& setting)
{
    return LocationOf(setting.category).mode == dxs::ProfilingMode::Machine ? "M" : "U";
}

TEST(SettingTable, IsWhatTheDocumentationDescribes)
{
    const auto documented = ReadDocumentedKeys();
    ASSERT_GT(documented.size(), 10u);

    std::map<std::string, std::set<std::string>> tableNames;
    for (const Setting* setting : zks::kSettings)
    {
        const std::string key = test::KeyOf(*setting);
        SCOPED_TRACE(key + " " + setting->name);
        ASSERT_TRUE(documented.contains(key));
        const auto& names = documented.at(key);
        const bool isNumber = setting->type == SettingType::Number || setting->type == SettingType::NamedNumbers;
        for (const std::string& name : DocumentedNames(*setting))
        {
            ASSERT_TRUE(names.contains(name));
            const DocumentedValue& value = names.at(name);
            if (!value.form.empty())
            {
                EXPECT_EQ(value.form, isNumber ? "number" : "text");
            }
            EXPECT_THAT(value.store, testing::HasSubstr(PrimaryStoreOf(*setting)));
            if (value.defaultNumber)
            {
                EXPECT_EQ(*value.defaultNumber, setting->defaultNumber);
            }
        }
        tableNames[key].merge(DocumentedNames(*setting));
    }

    for (const auto& [key, names] : documented)
    {
        SCOPED_TRACE(key);
        // The installer keeps its own list of shared files, apart from the settings.
        if (key == R"(Setup\Files)")
            continue;
        ASSERT_TRUE(tableNames.contains(key));
        for (const auto& name : names | std::views::keys)
        {
            // The last of a numbered list, as in "Path1 to Path4".
            const std::string first = std::regex_replace(name, std::regex("[0-9]+$"), "1");
            EXPECT_TRUE(tableNames.at(key).contains(first)) << name;
        }
    }
}

/// The names that `pattern`'s first group finds in `text`, each as often as it occurs.
std::multiset<std::string> FindAll(const std::string& text, const std::regex& pattern)
{
    std::multiset<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match)
        found.insert((*match)[1]);
    return found;
}

TEST(SettingTable, ListsEachRowOnce)
{
    const std::string header = test::FileContents("Z:" SOURCE_FOLDER "/src/keyaccess/Setting.h");
    // Every way of writing a row: with braces, with "= {" or with parentheses.
    const auto rows = FindAll(header, std::regex(R"(constexpr\s+(?:zks::)?Setting\s+(k\w+)\s*[={(])"));
    const auto listed = FindAll(header, std::regex(R"(&setting::(k\w+)\s*,)"));
    EXPECT_GT(rows.size(), 10u);
    EXPECT_EQ(listed, rows);
    EXPECT_EQ(listed.size(), std::size(zks::kSettings));
    EXPECT_EQ(std::set(std::begin(zks::kSettings), std::end(zks::kSettings)).size(), std::size(zks::kSettings));
}

} // namespace
