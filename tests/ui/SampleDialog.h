#pragma once

#include "SampleIds.h"
#include "support/Driver.h"
#include "ui/UfxDialog.h"
#include "ui/UfxTextGaugeWnd.h"

#include <gmock/gmock.h>

#include <functional>

/// Has a dialog with one control of each kind open for the length of a test.
class SampleDialogTest : public testing::Test
{
protected:
    class Dialog : public CUfxDialog
    {
    public:
        Dialog() : CUfxDialog(IDD_SAMPLE) { EXPECT_TRUE(RegisterTextGaugeClass()); }

        /// Sees each command first.
        std::function<bool(const Command&)> onCommand;

    private:
        bool OnCommand(const Command& command) override
        {
            return (onCommand && onCommand(command)) || CUfxDialog::OnCommand(command);
        }
    };

    Dialog dialog;
    test::Session user{[this] { return dialog.DoModal(); }};
};
