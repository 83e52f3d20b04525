#include "panel/SettingsPage.h"

#include "panel/PropSheet.h"
#include "resources/DiagnosisIds.h"
#include "resources/ErrorIds.h"
#include "resources/PanelIds.h"
#include "support/Driver.h"
#include "support/StaticObjects.h"

#include <gmock/gmock.h>

namespace
{

using testing::HasSubstr;

/// A page whose store fails its loads and refuses its saves as long as the test says so.
class StoredPage : public CSettingsPage
{
public:
    explicit StoredPage(CPropSheet& sheet) : CSettingsPage(IDD_ABOUT, sheet) {}

    int failingLoads = 0;
    bool refusesSave = false;
    int loads = 0;
    int saves = 0;

    using CSettingsPage::SetModified;

protected:
    void LoadSettings() override
    {
        ++loads;
        if (failingLoads > 0)
        {
            --failingLoads;
            throw dxs::Exception(IDS_ERR_ITEM_BAD_DATA);
        }
    }

    bool SaveSettings() override
    {
        ++saves;
        return !refusesSave;
    }
};

class SettingsPage : public testing::Test, protected test::StaticObjects
{
protected:
    SettingsPage()
    {
        sheet.AddPage(page);
        sheet.AddPage(other);
    }

    bool ControlsEnabled() const { return page.GetDlgItem(IDC_ABOUT_VERSION).IsWindowEnabled(); }

    CPropSheet sheet{nullptr};
    StoredPage page{sheet};
    CPropPage other{IDD_DIAGNOSIS, sheet};
};

TEST_F(SettingsPage, ReadsAgainAtTheNextActivationAfterAFailedLoad)
{
    page.failingLoads = 1;
    const test::Session run([&] { return sheet.DoModal(); });
    EXPECT_THAT(test::AnswerMessageBox(), HasSubstr("1146"));
    EXPECT_FALSE(ControlsEnabled());

    run.SelectPage("Diagnosis");
    run.SelectPage("About");
    EXPECT_EQ(page.loads, 2);
    EXPECT_TRUE(ControlsEnabled());
    run.SelectPage("Diagnosis");
    run.SelectPage("About");
    EXPECT_EQ(page.loads, 2);
}

TEST_F(SettingsPage, WritesNothingAfterAFailedLoad)
{
    page.failingLoads = 2;
    test::Session run([&] { return sheet.DoModal(); });
    test::AnswerMessageBox();
    // A page that has read nothing writes nothing, and lets the sheet close.
    run[IDOK].Click();
    EXPECT_EQ(page.saves, 0);
    EXPECT_EQ(run.Result(), IDOK);
}

TEST_F(SettingsPage, RefusedSaveKeepsTheSheetOpenAndThePageAsItWas)
{
    page.refusesSave = true;
    const test::Session run([&] { return sheet.DoModal(); });

    // A page that the user has not changed does not become changed by a refusal.
    run[IDOK].Click();
    EXPECT_EQ(page.saves, 1);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_FALSE(run[test::kApplyButton].IsEnabled());

    page.SetModified(true);
    run[test::kApplyButton].Click();
    EXPECT_EQ(page.saves, 2);
    EXPECT_TRUE(run[test::kApplyButton].IsEnabled());

    page.refusesSave = false;
    run[test::kApplyButton].Click();
    EXPECT_FALSE(run[test::kApplyButton].IsEnabled());
    run[IDOK].Click();
    EXPECT_FALSE(run.IsRunning());
}

} // namespace
