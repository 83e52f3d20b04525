#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/Files.h"
#include "support/HelpRecorder.h"
#include "support/Isolated.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>
#include <htmlhelp.h>

namespace
{

using test::HelpRequest;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr DWORD kHelpIdBase = 0x20000;

class PageHelp : public testing::Test
{
protected:
    static void SetInstallFolder()
    {
        test::MachineKey("General\\CurrentVersion").Set("Install Folder", test::TempFolder());
    }

    HelpRequest Topic(UINT dialogId, const std::string& file = "ZkUseUs.chm") const
    {
        return {sheet.Handle(), test::TempPath("Help\\" + file), HH_HELP_CONTEXT, kHelpIdBase | dialogId};
    }

    HelpRequest Popup(UINT controlId, UINT command) const
    {
        return {sheet[controlId].Handle(), test::TempPath("Help\\ZkUseUs.chm::/rududo32\\cshelp.txt"), command,
                kHelpIdBase | controlId, controlId};
    }

    test::HelpRecorder help;
    const test::Simulator simulator{"port USB\n box 3-77"};
    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::Contents);
};

TEST_F(PageHelp, F1AndTheButtonShowThePagesTopicInTheUsersLanguage)
{
    SetInstallFolder();
    sheet[IDC_BOX_TREE].Press(VK_F1);
    EXPECT_THAT(help.Take(), ElementsAre(Topic(IDD_CONTENTS)));

    sheet.SelectPage("About");
    ::SetThreadLocale(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    sheet[IDHELP].Click();
    test::PutFile("Help\\ZkUseDe.chm");
    sheet[IDHELP].Click();
    EXPECT_THAT(help.Take(), ElementsAre(Topic(IDD_ABOUT), Topic(IDD_ABOUT, "ZkUseDe.chm")));
}

TEST_F(PageHelp, WhatsThisExplainsAControlOfTheActivePage)
{
    SetInstallFolder();
    sheet.SelectPage("Test");
    sheet[IDC_TEST_RESET].RightClick();
    test::Menu::Popup().Choose("What's This?");
    EXPECT_THAT(help.Take(), ElementsAre(Popup(IDC_TEST_RESET, HH_TP_HELP_CONTEXTMENU)));

    for (const char* node : {"My Computer", "USB"})
    {
        sheet[IDC_BOX_TREE].RightClick(node);
        test::Menu::Popup().Choose("What's This?");
        EXPECT_THAT(help.Take(), ElementsAre(Popup(IDC_BOX_TREE, HH_TP_HELP_CONTEXTMENU))) << node;
    }

    // As after the "?" button.
    HELPINFO info{sizeof(info), HELPINFO_WINDOW, IDC_TEST_LIST, sheet[IDC_TEST_LIST].Handle().GetSafeHwnd()};
    sheet[IDC_TEST_LIST].Handle().SendMessage(WM_HELP, 0, &info);
    EXPECT_THAT(help.Take(), ElementsAre(Popup(IDC_TEST_LIST, HH_TP_HELP_WM_HELP)));
}

TEST_F(PageHelp, WithoutAnInstallFolderTheSheetStaysOpen)
{
    sheet[IDC_BOX_TREE].Press(VK_F1);
    EXPECT_THAT(test::AnswerMessageBox(), testing::HasSubstr("Install Folder"));
    EXPECT_THAT(help.Take(), IsEmpty());
    EXPECT_EQ(sheet.PageCaption(), "Contents");
}

} // namespace
