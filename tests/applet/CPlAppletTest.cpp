#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Simulator.h"

#include <cpl.h>
#include <cstring>
#include <gmock/gmock.h>
#include <string>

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
    const LONG_PTR infoData = info.lData;
    EXPECT_EQ(infoData, 0);

    static_assert(sizeof(NEWCPLINFOA) == 252);
    NEWCPLINFOA newInfo;
    std::memset(&newInfo, 0xA5, sizeof(newInfo));
    applet.CPlApplet(CPL_NEWINQUIRE, &newInfo);
    // Copies, since the packed fields cannot be referred to.
    const DWORD words[] = {newInfo.dwSize, newInfo.dwFlags, newInfo.dwHelpContext};
    EXPECT_THAT(words, testing::ElementsAre(sizeof(newInfo), 0U, 0U));
    const LONG_PTR data = newInfo.lData;
    EXPECT_EQ(data, 0);
    const HICON icon = newInfo.hIcon;
    EXPECT_EQ(icon, ::LoadIconA(applet.Module(), MAKEINTRESOURCEA(IDI_APPLET)));
    // The texts are cleared beyond their end as well.
    const std::string name = "DAXO-KEY";
    EXPECT_EQ(std::string(newInfo.szName, sizeof(newInfo.szName)),
              std::string(name).append(sizeof(newInfo.szName) - name.size(), '\0'));
    const std::string title = "DAXO-KEY Software Protection: Test and Settings";
    EXPECT_EQ(std::string(newInfo.szInfo, sizeof(newInfo.szInfo)),
              std::string(title).append(sizeof(newInfo.szInfo) - title.size(), '\0'));
    EXPECT_EQ(std::string(newInfo.szHelpFile, sizeof(newInfo.szHelpFile)),
              std::string(sizeof(newInfo.szHelpFile), '\0'));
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
