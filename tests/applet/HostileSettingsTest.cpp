#include "support/Applet.h"
#include "support/RegistryValues.h"
#include "support/SettingKeys.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

#include <ranges>

namespace
{

/// Every value that a page reads, by its key.
std::map<std::string, test::Texts> AllSettings()
{
    std::map<std::string, test::Texts> settings;
    for (const zks::Setting* setting : zks::kSettings)
        settings[test::KeyOf(*setting, test::kSampleCode)].push_back(test::SampleNameOf(*setting));
    return settings;
}

const std::map<std::string, test::Texts> kSettings = AllSettings();

void DismissMessages()
{
    for (int shown = 0; test::IsMessageBoxOpen(); ++shown)
    {
        ASSERT_LT(shown, 20) << "the messages do not end";
        EXPECT_THAT(test::AnswerMessageBox(), testing::Not(testing::HasSubstr("Internal application error")));
    }
}

/// Spoils one value of every key at a time, so that a bad one does not hide the next, then visits and applies all
/// pages.
void SurviveEachValueAs(DWORD type, ByteView data)
{
    const test::Simulator simulator(test::Simulator::ExampleScenario());
    const std::size_t rounds =
        std::ranges::max(kSettings | std::views::values | std::views::transform(&test::Texts::size));
    for (std::size_t round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE(Printf("value %zu of each key", round));
        for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
            std::ignore = registry::DeleteTree(root, "Software\\DAXO-SYSTEMS");
        test::UserKey("General\\CurrentVersion").Set("CplAdvancedView", 1);
        for (const auto& [key, names] : kSettings)
        {
            test::MachineKey(key).Set(names[round % names.size()], type, data);
            test::UserKey(key).Set(names[round % names.size()], type, data);
        }

        const test::Applet applet;
        const test::Session sheet = applet.Open();
        DismissMessages();
        for (const std::string& page : sheet.Pages())
        {
            sheet.SelectPage(page);
            DismissMessages();
            ASSERT_TRUE(sheet.IsRunning()) << page;
            EXPECT_EQ(sheet.PageCaption(), page);
        }
        sheet[IDOK].Click();
        // A page may refuse a number that is out of range, but has to say so.
        EXPECT_TRUE(!sheet.IsRunning() || test::IsMessageBoxOpen());
        DismissMessages();
    }
}

TEST(BinarySettings, StopNoPage)
{
    SurviveEachValueAs(REG_BINARY, TextBytes("\xFF\xFE\xFD"));
}

TEST(NumberSettings, StopNoPage)
{
    SurviveEachValueAs(REG_DWORD, BytesOf(DWORD{0xFFFFFFFF}));
}

TEST(OverLongSettings, StopNoPage)
{
    SurviveEachValueAs(REG_SZ, TextBytes(std::string(3000, '9')));
}

} // namespace
