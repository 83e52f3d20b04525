#include "support/Applet.h"
#include "support/RegistryValues.h"

#include <gmock/gmock.h>

namespace
{

test::Key FileTypes()
{
    return {HKEY_LOCAL_MACHINE, R"(SOFTWARE\DAXO-SYSTEMS\Shell Extension\01.00\Setting\0009)"};
}

TEST(Registration, DescribesThreeFileTypesAndRemovesOnlyThose)
{
    const test::Key other = FileTypes() / "Other";
    other.Set("Kept", 1);
    const auto before = FileTypes().Dump();

    const test::Applet applet;
    EXPECT_EQ(applet.Call<HRESULT>("DllRegisterServer"), S_OK);
    const std::pair<const char*, const char*> types[] = {
        {"{00040000-0000-1101-8002-0000D7E2A94B}", "ruriru64.cpl\",1"},
        {"{00080000-0000-1100-8002-0000D7E2A94B}", "ruriru64.cpl\",5"},
        {"{00080002-0000-1100-8002-0000D7E2A94B}", "ruriru64.cpl\",5"},
    };
    for (const auto& [guid, icon] : types)
    {
        EXPECT_THAT((FileTypes() / guid).Text("Icon"), testing::Optional(testing::EndsWith(icon)));
        EXPECT_EQ((FileTypes() / guid / "Open").Number("CmdStd"), 0U);
    }

    EXPECT_EQ(applet.Call<HRESULT>("DllUnregisterServer"), S_OK);
    EXPECT_EQ(FileTypes().Dump(), before);
}

TEST(Registration, ReportsAndReturnsAFailure)
{
    (FileTypes() / "{00040000-0000-1101-8002-0000D7E2A94B}").Create().MakeReadOnly();
    const test::Applet applet;
    test::Session call([&] { return applet.Call<HRESULT>("DllRegisterServer"); });
    EXPECT_THAT(test::AnswerMessageBox(), testing::StartsWith("Update of registry failed "));
    EXPECT_TRUE(FAILED(call.Result()));
}

} // namespace
