#include "base/language/LanguageModule.h"
#include "resources/PanelIds.h"
#include "support/Applet.h"
#include "support/RegistryValues.h"

#include <cpl.h>
#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::StartsWith;

class Translation : public testing::Test
{
protected:
    static void SpeakGerman() { ::SetThreadLocale(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)); }

    const std::string path = test::PutFile("it's here\\ruriru64.cpl", test::FileContents(test::Applet::Path()));
    const std::string german = test::PutLanguageModule("it's here\\ruriru64.lDe");
};

TEST_F(Translation, ReplacesWhatTheModuleHas)
{
    SpeakGerman();
    {
        const test::Applet applet(path);
        NEWCPLINFOA info;
        applet.CPlApplet(CPL_NEWINQUIRE, &info);
        EXPECT_STREQ(info.szName, "DAXO-KEY");
        EXPECT_THAT(info.szInfo, StartsWith("Schutz 0123"));
        EXPECT_EQ(std::string(info.szInfo).size(), sizeof(info.szInfo) - 1);

        const test::Session sheet = applet.Show(PageBits::Contents, PageBits::Contents | PageBits::About);
        EXPECT_THAT(sheet.Pages(), ElementsAre("Contents", "Info"));
        EXPECT_EQ(sheet[IDC_BOX_TREE].Items().at(0), "Schreibtisch");
    }
    EXPECT_FALSE(::GetModuleHandleA(german.c_str()));
}

TEST_F(Translation, ABrokenModuleLeavesTheAppletEnglish)
{
    test::PutFile(german, "no module");
    SpeakGerman();
    const test::Applet applet(path);
    EXPECT_EQ(applet.Show(PageBits::About).PageCaption(), "About");
}

TEST_F(Translation, RegistersItsOwnScriptWithoutChangingTheLanguage)
{
    const test::Key key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Deutsch");
    const test::Applet applet(path);
    const test::Session sheet = applet.Show(PageBits::About);
    EXPECT_EQ(applet.Call<HRESULT>("DllRegisterServer"), S_OK);
    EXPECT_EQ(key.Text(""), path);
    EXPECT_EQ(key.Text("Quoted"), '"' + path + '"');

    sheet.SelectPage("Contents");
    EXPECT_EQ(sheet[IDC_BOX_TREE].Items().at(0), "Desktop");

    EXPECT_EQ(applet.Call<HRESULT>("DllUnregisterServer"), S_OK);
    EXPECT_FALSE(key.Exists());
}

TEST_F(Translation, AnOpenSheetKeepsItsPagesWhenTheHostChangesTheLanguage)
{
    SpeakGerman();
    const test::Applet applet(path);
    const test::Session sheet = applet.Show(PageBits::Contents);

    ::SetThreadLocale(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    NEWCPLINFOA info;
    applet.CPlApplet(CPL_NEWINQUIRE, &info);
    sheet.SelectPage("Info");
    EXPECT_EQ(sheet[IDC_ABOUT_PLATFORMS].Text(), "unter Windows x64 Edition");
}

} // namespace
