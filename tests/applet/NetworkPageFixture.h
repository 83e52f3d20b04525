#pragma once

#include "resources/NetworkIds.h"
#include "support/Applet.h"
#include "support/NetworkSettings.h"

#include <gmock/gmock.h>

namespace test
{

/// For the tests of the Network page and the server pages.
template <PageBits Page>
class NetworkPageFixture : public testing::Test
{
protected:
    using Ids = std::vector<UINT>;

    /// The page, and the About page to leave it for.
    Session Show() const { return m_applet.Show(Page, Page | PageBits::About); }

    /// Those of the controls that are enabled.
    static Ids Enabled(const Window& sheet, Ids ids)
    {
        std::erase_if(ids, [&](UINT id) { return !sheet[id].IsEnabled(); });
        return ids;
    }

    /// Whether there is anything on the page that the user could change.
    static bool IsEditable(const Window& sheet)
    {
        for (WindowRef control = sheet.Page().Handle().GetWindow(GW_CHILD); control;
             control = control.GetWindow(GW_HWNDNEXT))
        {
            if (control.IsWindowEnabled() && (control.GetStyle() & WS_TABSTOP))
                return true;
        }
        return false;
    }

    /// Sends a button's command even though the button is disabled.
    static void Force(const Window& sheet, UINT button)
    {
        sheet.Page().Handle().PostMessage(WM_COMMAND, button);
        Settle();
    }

    static void ExpectComplaint(const Window& sheet, const std::string& message, UINT field)
    {
        EXPECT_THAT(AnswerMessageBox(), testing::HasSubstr(message));
        EXPECT_TRUE(sheet[field].HasFocus()) << message;
        EXPECT_EQ(sheet[field].SelectedText(), sheet[field].Text()) << message;
    }

    static void CloseWithOk(const Session& sheet)
    {
        sheet[IDOK].Click();
        EXPECT_FALSE(sheet.IsRunning());
    }

    /// For a page that is to write nothing.
    static void ExpectOkToChangeNothing(const Session& sheet)
    {
        const Values before = MachineKey().Dump();
        CloseWithOk(sheet);
        EXPECT_EQ(MachineKey().Dump(), before);
    }

private:
    Applet m_applet;
};

} // namespace test
