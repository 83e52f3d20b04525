#include "ui/UfxLanguageModule.h"

#include "resources/ErrorIds.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/UfxErrors.h"

namespace
{

using test::RaisesUfx;

/// Installs version 5.20 of the program.
void PutProgram(const std::string& languageVersion)
{
    test::PutFile("tool.dll",
                  test::LibraryImage(test::VersionResource({5, 20, 0, 0}, {{"DaxoLangVersion", languageVersion}})));
}

void PutModule(WORD major, WORD minor, const std::string& name = "TOOL32.LDE")
{
    test::PutFile("tool.lDe",
                  test::LibraryImage(test::VersionResource({major, minor, 9, 9}, {{"OriginalFilename", name}})));
}

CString Verify()
{
    return UfxVerifyLanguageModule("tool.dll", "De", "Tool32.dll");
}

TEST(UfxLanguageModule, IsNamedAfterItsProgramFile)
{
    const struct
    {
        const char* path;
        const char* longForm;
        const char* shortForm;
    } cases[] = {
        {R"(C:\Tools\Viewer32.dll)", R"(C:\Tools\Viewer32.lDE)", R"(C:\Tools\Viewer16.lDE)"},
        {R"(C:\a.b\AB1234x67)", R"(C:\a.b\AB1234x67.lDE)", R"(C:\a.b\AB16.lDE)"},
        {"1234.dll", "1234.lDE", "116.lDE"},
    };
    for (const auto& [path, longForm, shortForm] : cases)
    {
        EXPECT_EQ(MakeLanguageModuleName(path, "DE"), longForm);
        EXPECT_EQ(MakeLanguageModuleName(path, "DE", true), shortForm);
    }
}

TEST(UfxLanguageModule, IsAcceptedWhenAbsentOrWithinTheRange)
{
    EXPECT_EQ(Verify(), "tool.lDe");

    PutProgram("5.10");
    for (const WORD minor : {10, 20})
    {
        PutModule(5, minor);
        EXPECT_EQ(Verify(), "tool.lDe");
    }
}

TEST(UfxLanguageModule, IsRefusedForAnotherNameOrVersion)
{
    PutProgram("5.10");
    PutModule(5, 30, "other.lde");
    EXPECT_THAT(Verify, RaisesUfx(IDS_ERR_LANGUAGE_MODULE_NAME, "other.lde"));
    PutModule(5, 30);
    EXPECT_THAT(Verify, RaisesUfx(IDS_ERR_LANGUAGE_MODULE_VERSION, "5.30", "5.10 - 5.20"));
    PutProgram("5.20");
    PutModule(5, 9);
    EXPECT_THAT(Verify, RaisesUfx(IDS_ERR_LANGUAGE_MODULE_VERSION, "5.09", "5.20"));
}

TEST(UfxLanguageModule, CountsEveryOtherFailureAsInvalidVersionInformation)
{
    PutProgram("5.10");
    PutModule(5, 256);
    EXPECT_THAT(Verify, RaisesUfx(IDS_ERR_LANGUAGE_MODULE_INVALID));
    test::PutFile("tool.lDe", test::LibraryImage());
    EXPECT_THAT(Verify, RaisesUfx(IDS_ERR_LANGUAGE_MODULE_INVALID));
    PutModule(5, 20);
    PutProgram("five");
    EXPECT_THAT(Verify, RaisesUfx(IDS_ERR_LANGUAGE_MODULE_INVALID, "five"));
}

} // namespace
