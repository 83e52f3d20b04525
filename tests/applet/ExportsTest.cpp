#include "support/Applet.h"
#include "support/RegistryValues.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

class Exports : public testing::Test
{
protected:
    /// The text that was read, or the last error.
    std::string Get(const char* subKey, const char* name, UINT size = kRoom) const
    {
        std::string buffer(kRoom + 1, '#');
        const BOOL read = applet.Call<BOOL>("ZktGetProfileStringA", subKey, name, buffer.data(), size);
        EXPECT_EQ(buffer.find_first_not_of('#', size), std::string::npos);
        EXPECT_EQ(read != FALSE, applet.LastError() == 0);
        return read ? buffer.substr(0, buffer.find('\0')) : Printf("error %u", applet.LastError());
    }

    /// The last error.
    UINT Set(const char* subKey, const char* name, const char* value) const
    {
        const BOOL written = applet.Call<BOOL>("ZktSetProfileStringA", subKey, name, value);
        EXPECT_EQ(written != FALSE, applet.LastError() == 0);
        return applet.LastError();
    }

    static constexpr UINT kRoom = 8;

    const test::Applet applet;
    const test::Key tools = test::MachineKey("Tools\\CurrentVersion");
};

TEST_F(Exports, ProfileStringsComeBackWhereTheyFit)
{
    EXPECT_EQ(Set("\\Tools/", "/Path\\", "ab\xE4"), 0U);
    EXPECT_EQ(tools.Text("Path"), "ab\xE4");
    EXPECT_EQ(Get("Tools", "\\Path", 4), "ab\xE4");
    EXPECT_EQ(Get("Tools", "Path", 3), "error 110");
    EXPECT_EQ(Get("Tools", "Path", 0), "error 110");

    EXPECT_EQ(Set("Tools\\Sub", "//", "default"), 0U);
    EXPECT_EQ(test::MachineKey("Tools\\Sub\\CurrentVersion").Text(""), "default");
}

TEST_F(Exports, ProfileStringsOfOtherWritersAreRead)
{
    EXPECT_EQ(Get("Tools", "Path"), "error 17");
    tools.Set("Terminated", "abc").Set("Empty", "").Set("Raw", REG_BINARY, TextBytes("xy"));
    EXPECT_EQ(Get("Tools", "Terminated", 4), "abc");
    EXPECT_EQ(Get("Tools", "Raw"), "xy#######");
    EXPECT_EQ(Get("Tools", "Empty"), "error 17");
    EXPECT_EQ(Get("Tools", "Path"), "error 17");
}

TEST_F(Exports, ProfileStringsRefuseBadArguments)
{
    tools.Set("Path", "old");
    for (const char* bad : {"a\tb", static_cast<const char*>(nullptr)})
    {
        EXPECT_THAT((std::array{Set(bad, "Path", "x"), Set("Tools", bad, "x"), Set("Tools", "Path", bad)}),
                    testing::Each(13U));
        EXPECT_THAT((std::array{Get(bad, "Path"), Get("Tools", bad)}), testing::Each("error 13"));
    }
    EXPECT_FALSE(applet.Call<BOOL>("ZktGetProfileStringA", "Tools", "Path", static_cast<char*>(nullptr), kRoom));
    EXPECT_EQ(applet.LastError(), 110U);

    tools.MakeReadOnly();
    EXPECT_EQ(Set("Tools", "Path", "new"), 14U);
    EXPECT_EQ(Get("Tools", "Path"), "old");
}

TEST_F(Exports, WideFormsAreNotSupported)
{
    for (const char* name : {"ZktInstallW", "ZktGetProfileStringW", "ZktSetProfileStringW"})
    {
        ASSERT_EQ(Set("Tools", "Path", "x"), 0U);
        EXPECT_FALSE(applet.Call<BOOL>(name));
        EXPECT_EQ(applet.LastError(), 16U);
    }
    EXPECT_EQ(applet.Call<UINT>("GetLastZkbError"), 0U);
}

TEST_F(Exports, ShowControlPanelRefusesPagesThatItCannotShow)
{
    constexpr auto kUnknown = PageBits{0x4};
    const std::pair<PageBits, PageBits> requests[] = {
        {PageBits::Test, PageBits::NormalView},
        {PageBits::None, PageBits::NormalView},
        {kUnknown, kUnknown},
    };
    for (const auto& [startPage, mask] : requests)
    {
        EXPECT_FALSE(applet.Show(startPage, mask).IsRunning());
        EXPECT_EQ(applet.LastError(), 107U);
    }
}

TEST_F(Exports, ShowControlPanelShowsTheCallersPagesOnce)
{
    test::Session sheet = applet.Show(PageBits::About, PageBits::About | PageBits::Test);
    EXPECT_THAT(sheet.Pages(), ElementsAre("Test", "About"));
    EXPECT_EQ(sheet.PageCaption(), "About");

    EXPECT_FALSE(applet.Show(PageBits::About).IsRunning());
    EXPECT_EQ(applet.LastError(), 16U);
    EXPECT_FALSE(applet.Open().IsRunning());

    test::Menu::SystemMenuOf(sheet).Choose("&Advanced Mode");
    EXPECT_EQ(sheet.Result(), FALSE);
    EXPECT_EQ(applet.LastError(), 0U);
}

TEST_F(Exports, ShowControlPanelFailsWhileItsWindowClassIsTaken)
{
    const WNDCLASSA intruder{
        .style = CS_GLOBALCLASS,
        .lpfnWndProc = ::DefWindowProcA,
        .hInstance = applet.Module(),
        .lpszClassName = "TextGauge",
    };
    ASSERT_TRUE(::RegisterClassA(&intruder));
    EXPECT_FALSE(applet.Show(PageBits::Test).IsRunning());
    EXPECT_EQ(applet.LastError(), 400U);

    ::UnregisterClassA(intruder.lpszClassName, intruder.hInstance);
    EXPECT_EQ(applet.Show(PageBits::Test).PageCaption(), "Test");
}

} // namespace
