#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Simulator.h"

#include <cpl.h>
#include <gmock/gmock.h>

namespace
{

TEST(CPlApplet, DescribesOneApplet)
{
    const test::Applet applet;
    EXPECT_EQ(applet.CPlApplet(CPL_INIT), 1);
    EXPECT_EQ(applet.CPlApplet(CPL_GETCOUNT), 1);

    alignas(int) CPLINFO info = {1, 2, 3, 4};
    applet.CPlApplet(CPL_INQUIRE, &info);
    EXPECT_EQ(info.idIcon, IDI_APPLET);
    EXPECT_EQ(info.idName, 0);
    EXPECT_EQ(info.idInfo, 0);

    NEWCPLINFOA newInfo;
    applet.CPlApplet(CPL_NEWINQUIRE, &newInfo);
    EXPECT_TRUE(newInfo.hIcon != nullptr);
    EXPECT_STREQ(newInfo.szName, "DAXO-KEY");
    EXPECT_STREQ(newInfo.szInfo, "DAXO-KEY Software Protection: Test and Settings");
}

TEST(CPlApplet, IsModalToTheControlPanelAndOutlastsItsWindow)
{
    const test::Simulator simulator("port USB\n box 3-77");
    const test::Applet applet;
    const HWND host = ::CreateWindowA("Static", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    applet.CPlApplet(CPL_INIT, nullptr, host);
    const auto open = [&] { return applet.CPlApplet(CPL_DBLCLK); };
    {
        const test::Session sheet(open);
        EXPECT_FALSE(::IsWindowEnabled(host));
        sheet.Close();
        EXPECT_TRUE(::IsWindowEnabled(host));
    }
    {
        const test::Session sheet(open);
        test::Stage::Current().Perform([host] { ::DestroyWindow(host); });
        EXPECT_FALSE(sheet.IsRunning());
    }
    EXPECT_EQ(test::Session(open).PageCaption(), "Contents");
}

TEST(CPlApplet, OpensAgainAfterAReload)
{
    const test::Simulator simulator("port USB\n box 3-77");
    for (int load = 0; load < 2; ++load)
    {
        {
            const test::Applet applet;
            const test::Session sheet = applet.Open();
            EXPECT_EQ(sheet.PageCaption(), "Contents");
            EXPECT_THAT(sheet[IDC_BOX_TREE].Selection(), testing::ElementsAre("3-77"));
            sheet[IDCANCEL].Click();
        }
        EXPECT_FALSE(::GetModuleHandleA("ruriru64.cpl"));
        EXPECT_FALSE(test::Simulator::IsLoaded());
    }
}

} // namespace
