/*
 * Shows the Install page alone on a sheet and checks what it offers on a given system. The fixture
 * takes the system version as a parameter, so a derived fixture for another system needs only a
 * constructor.
 */
#include "install/DlgInstall.h"

#include "panel/PropSheet.h"
#include "resources/InstallIds.h"
#include "support/Driver.h"
#include "support/StaticObjects.h"

#include <gmock/gmock.h>

namespace
{

/// The Install page alone on a sheet, for a system that the test chooses.
class InstallPageOn : public testing::Test, protected test::StaticObjects
{
protected:
    explicit InstallPageOn(CUfxOsVersion os) : page(sheet, os) { sheet.AddPage(page); }

    // Declared before the page, whose constructor takes the sheet.
    CPropSheet sheet{nullptr};
    CDlgInstall page;
};

class InstallPageOnWindows95 : public InstallPageOn
{
protected:
    InstallPageOnWindows95() : InstallPageOn({CUfxOsVersion::kWindows4, false}) {}
};

TEST_F(InstallPageOnWindows95, OffersNothingToActivate)
{
    const test::Session run([&] { return sheet.DoModal(); });
    EXPECT_THAT(run[IDC_COMPONENT_LIST].Items(), testing::IsEmpty());
    EXPECT_FALSE(run[IDC_ACTIVATE_DRIVER].IsEnabled());
    EXPECT_TRUE(run[IDC_INSTALL_BROWSE].IsEnabled());
}

} // namespace
