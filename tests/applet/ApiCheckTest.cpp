#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kFailedAccess[] = "FailedAccess";

test::Key DriverManagement()
{
    return test::MachineKey("DriverManagement\\03.00\\Setting");
}

TEST(ApiCheck, StartsOnInstallWithoutTheLibrary)
{
    const test::Applet applet;
    const test::Session sheet = applet.Open();
    EXPECT_EQ(test::TopDialog().Text(), "DAXO-KEY Software Protection: Test and Settings");
    EXPECT_THAT(test::AnswerMessageBox(), AllOf(HasSubstr("ZK1001"), HasSubstr("ZIDUD64.DLL")));
    EXPECT_EQ(sheet.PageCaption(), "Install");

    sheet.SelectPage("Contents");
    EXPECT_THAT(sheet[IDC_BOX_TREE].Items(), ElementsAre("Desktop", "  My Computer", "  Network"));
}

TEST(ApiCheck, LeavesTheRegistryAsItWasWithoutTheLibrary)
{
    // As an earlier opening has left it.
    test::MachineKey("General\\CurrentVersion").Set("CplDefaultPages", 0x2A1).Set("CplAdvancedView", 0);
    const auto before = std::pair(test::MachineKey().Dump(), test::UserKey().Dump());

    const test::Applet applet;
    {
        const test::Session sheet = applet.Open();
        EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("ZIDUD64.DLL"));
        EXPECT_EQ(sheet.PageCaption(), "Install");
    }
    EXPECT_EQ(std::pair(test::MachineKey().Dump(), test::UserKey().Dump()), before);
    EXPECT_FALSE(DriverManagement().Exists());
    EXPECT_FALSE(test::UserKey("DriverManagement\\03.00\\Setting").Exists());
}

TEST(ApiCheck, StartsOnInstallWithAnOldComponent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"library version=2.30\nlocal", "file has version 2.30. Needed version is 2.31 or higher"},
        {"local version=2.30", "driver with version 2.31 or higher required"},
    };
    for (const auto& [scenario, message] : cases)
    {
        const test::Simulator simulator(scenario);
        const test::Applet applet;
        const test::Session sheet = applet.Open();
        EXPECT_THAT(test::AnswerMessageBox(), HasSubstr(message));
        EXPECT_EQ(sheet.PageCaption(), "Install");
    }
}

TEST(ApiCheck, AcceptsTheLeastVersionsAndNoDriverAtAll)
{
    for (const char* scenario : {"library version=2.31\nlocal version=2.31", "local version=0.0"})
    {
        const test::Simulator simulator(scenario);
        const test::Applet applet;
        EXPECT_EQ(applet.Open().PageCaption(), "Contents") << scenario;
    }
}

TEST(ApiCheck, OffersSetupInsteadOfRepeatingAScanThatDied)
{
    const test::Simulator simulator("port LPT1\n box 3-1");
    DriverManagement().Set(kFailedAccess, 1);
    const test::Applet applet;
    {
        const test::Session sheet = applet.Open();
        EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("Last execution of application failed."));
        EXPECT_THAT(sheet.Pages(), ElementsAre("Contents", "Network", "Setup", "Install", "About"));
        EXPECT_EQ(sheet.PageCaption(), "Setup");
        EXPECT_EQ(simulator.CallCount(zks::api::Ordinal::ListBox2), 0U);

        sheet.SelectPage("Contents");
        EXPECT_EQ(DriverManagement().Number(kFailedAccess), 0U);
    }
    EXPECT_THAT(applet.Open().Pages(), ElementsAre("Contents", "Network", "Install", "About"));
}

TEST(ApiCheck, IgnoresAMarkThatCannotBeRead)
{
    const test::Simulator simulator("port LPT1");
    DriverManagement().Set(kFailedAccess, REG_BINARY, TextBytes("?"));
    const test::Applet applet;
    EXPECT_EQ(applet.Open().PageCaption(), "Contents");
}

} // namespace
