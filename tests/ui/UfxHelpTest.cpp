#include "ui/UfxHelp.h"

#include "resources/ErrorIds.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/HelpRecorder.h"
#include "support/UfxErrors.h"

namespace
{

constexpr const char* kEngine = "hhctrl.ocx";

TEST(UfxHelp, RaisesWithoutAnEngineAndKeepsTheOneThatALaterRequestFinds)
{
    if (::GetModuleHandleA(kEngine))
        GTEST_SKIP() << "needs a process that has not asked for help yet";
    const auto askForHelp = [] { UfxAppHelp(nullptr, 0, HELP_FINDER); };

    UniqueModule withoutFunction(::LoadLibraryA(test::PutFile(kEngine, test::LibraryImage()).c_str()));
    ASSERT_TRUE(withoutFunction);
    EXPECT_THAT(askForHelp, test::RaisesUfx(IDS_ERR_NO_HTML_HELP));
    withoutFunction.Reset();

    {
        test::HelpRecorder help;
        askForHelp();
        EXPECT_THAT(help.Take(), testing::SizeIs(1));
    }
    EXPECT_TRUE(::GetModuleHandleA(kEngine));
}

} // namespace
