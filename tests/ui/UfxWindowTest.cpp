#include "ui/UfxWindow.h"

#include "SampleDialog.h"

using UfxWindow = SampleDialogTest;

TEST_F(UfxWindow, DisablingTheFocusedControlPassesTheFocusOn)
{
    const std::pair<int, UINT> cases[] = {
        {kNextControl, IDC_SAMPLE_HISTORY}, {kPreviousControl, IDC_SAMPLE_OPTION},
        {IDC_SAMPLE_LIST, IDC_SAMPLE_LIST}, {IDC_SAMPLE_HIDDEN, IDC_SAMPLE_OPTION},
        {999, IDC_SAMPLE_OPTION},
    };
    for (const auto& [next, focused] : cases)
    {
        EnableDlgItem(dialog, IDC_SAMPLE_OWN_HELP, true);
        user[IDC_SAMPLE_OWN_HELP].Focus();
        EnableDlgItem(dialog, IDC_SAMPLE_OWN_HELP, false, next);
        test::Settle();

        EXPECT_FALSE(user[IDC_SAMPLE_OWN_HELP].IsEnabled());
        EXPECT_TRUE(user[focused].HasFocus()) << next;
    }
}

TEST_F(UfxWindow, DisablingAnotherControlLeavesTheFocus)
{
    user[IDC_SAMPLE_NAME].Focus();
    EnableDlgItem(dialog, IDC_SAMPLE_OPTION, false, IDC_SAMPLE_LIST);
    test::Settle();
    EXPECT_TRUE(user[IDC_SAMPLE_NAME].HasFocus());
}

TEST_F(UfxWindow, TheFocusSurvivesARunOfDisabledControls)
{
    user[IDC_SAMPLE_OWN_HELP].Focus();
    EnableDlgItem(dialog, IDC_SAMPLE_OWN_HELP, false);
    EnableDlgItem(dialog, IDC_SAMPLE_HISTORY, false);
    test::Settle();
    EXPECT_TRUE(user[IDC_SAMPLE_CHECKS].HasFocus());
}
