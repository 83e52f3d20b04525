#include "panel/BoxWnd.h"

#include <gtest/gtest.h>

namespace
{

HWND MakeView()
{
    return ::CreateWindowA("DaxoBox", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

// The class outlives a run, its table and settings do not.
TEST(BoxWnd, IsMadeOnlyWhileItsTableAndSettingsLast)
{
    {
        CDlgShowScan scanDialog;
        ThisApiInfo apiInfo;
        ThisSettings settings;
        const ThisBoxTable table{scanDialog, apiInfo, settings, {}};
        ASSERT_TRUE(BoxWnd::RegisterClass(table, settings));
        const HWND view = MakeView();
        EXPECT_NE(view, nullptr);
        ::DestroyWindow(view);
        BoxWnd::ReleaseSources();
    }
    EXPECT_EQ(MakeView(), nullptr);
}

} // namespace
