#include "panel/ThisApiInfo.h"

#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

/// The check tells its user, and nobody else, what stands between them and the boxes.
TEST(ThisApiInfo, TellsItsUserWhatIsWrong)
{
    std::vector<std::string> told;
    const ScanUser user(
        [&](const CString& text, UINT style) {
            told.push_back(style == MB_OK ? text : "asked: " + text);
            return IDOK;
        },
        [&](const std::exception& error) { told.push_back(std::string("report: ") + error.what()); });

    int asked = 0;
    const auto lastScan = [&](bool failed) { return [&asked, failed] { return ++asked, failed; }; };

    test::Simulator simulator;
    simulator.HideLibrary();
    EXPECT_EQ(ThisApiInfo().CheckApiLibrary(user, lastScan(true)), ApiCheck::NeedsInstallation);
    // Reading the mark may write it, so without the library its question is not asked.
    EXPECT_EQ(asked, 0);
    simulator.ShowLibrary();
    EXPECT_EQ(ThisApiInfo().CheckApiLibrary(user, lastScan(false)), ApiCheck::Passed);
    EXPECT_EQ(ThisApiInfo().CheckApiLibrary(user, lastScan(true)), ApiCheck::LastScanFailed);
    EXPECT_EQ(asked, 2);

    EXPECT_THAT(told, ElementsAre(testing::AllOf(testing::StartsWith("report: "), HasSubstr("not found")),
                                  HasSubstr("Last execution of application failed.")));
}

} // namespace
